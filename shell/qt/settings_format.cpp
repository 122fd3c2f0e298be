/*
 * Translates between the settings file's bytes and the map of keys and values that QSettings works
 * on. settingsStoreFormat registers the two directions; QSettings then calls readSettingsStore,
 * which goes through the lines and hands each value to readStoreValue, and writeSettingsStore,
 * which gets each value's bytes from writeStoreValue. In the map a key is named "section/key", or
 * just "key" outside any section. Names and values pass through the path codec both ways.
 */
#include "shell/qt/settings_format.h"

#include "shell/qt/path_codec.h"
#include "shell/settings_schema.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Drops spaces and tabs only, so a carriage return has to be removed before. A text of nothing but
// blanks gives an empty view.
QByteArrayView trimBlanks(QByteArrayView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The one-letter escapes of Qt's INI format and what they stand for.
struct LetterEscape {
    char letter;
    char16_t value;
};
constexpr LetterEscape kLetterEscapes[] = {
    {'a', u'\a'}, {'b', u'\b'}, {'f', u'\f'},  {'n', u'\n'}, {'r', u'\r'},  {'t', u'\t'},
    {'v', u'\v'}, {'"', u'"'},  {'\'', u'\''}, {'?', u'?'},  {'\\', u'\\'},
};

// Decodes text with Qt's escapes into out; false when a backslash begins
// no escape of Qt's (then the text was not written by Qt). Bytes between
// escapes are names' bytes (path codec); escapes give code points.
bool unescape(QByteArrayView text, QString* out)
{
    // Gathered instead of decoded one at a time, because a UTF-8 character of several bytes must
    // reach decodePath whole.
    QByteArray run; // plain bytes not yet decoded
    auto flush = [&] {
        out->append(platform::decodePath(run));
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            run.append(c);
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (i + 1 >= text.size())
            return false;
        const char next = text[++i];
        char32_t code = 0;
        bool found = false;
        for (const LetterEscape& escape : kLetterEscapes) {
            if (escape.letter == next) {
                code = escape.value;
                found = true;
            }
        }
        if (!found && next == 'x') {
            // Hex digits up to the first other character.
            qsizetype digits = 0;
            // Eight digits fill 32 bits, so the limit keeps code from overflowing. "\x41" gives 4
            // * 16 + 1 = 65, the letter A.
            while (i + 1 < text.size() && hexValue(text[i + 1]) >= 0 && digits < 8) {
                code = code * 16 + char32_t(hexValue(text[++i]));
                ++digits;
            }
            found = digits > 0 && code <= 0x10FFFF;
        } else if (!found && next >= '0' && next <= '7') {
            code = char32_t(next - '0');
            // The bound on code ends the loop long before an overflow: the largest result is
            // 0xFFFF * 8 + 7 = 0x7FFFF. "\101" goes 1, 8, 65, the letter A.
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7' &&
                   code < 0x10000) {
                code = code * 8 + char32_t(text[++i] - '0');
            }
            found = code <= 0x10FFFF;
        }
        if (!found)
            return false;
        // The plain bytes before the escape go out first, which keeps the text in order.
        flush();
        const char32_t codes[] = {code};
        out->append(QString::fromUcs4(codes, 1));
    }
    flush();
    return true;
}

// The text of a value in double quotes, or false when raw is not one
// quoted text from end to end.
bool readQuoted(QByteArrayView raw, QString* out)
{
    // The size test keeps a lone double quote from counting as both the opening and the closing
    // one.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return false;
    const QByteArrayView inner = raw.sliced(1, raw.size() - 2);
    // No unescaped double quote inside: it would end the quoted part.
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\')
            ++i;
        else if (inner[i] == '"')
            return false;
    }
    if (!inner.isEmpty() && inner.back() == '\\') {
        // The closing quote is escaped: not a quoted text after all.
        qsizetype backslashes = 0;
        // Pairs of backslashes stand for themselves, so only an odd number escapes the closing
        // quote: "a\" is refused, while "a\\" is the letter a and one backslash.
        for (qsizetype i = inner.size() - 1; i >= 0 && inner[i] == '\\'; --i)
            ++backslashes;
        if (backslashes % 2 == 1)
            return false;
    }
    return unescape(inner, out);
}

bool quotesAlways(char c)
{
    return c == ';' || c == ',' || c == '"';
}

// Qt's writing of a text that needs more than its own characters.
QByteArray qtEscaped(const QString& text)
{
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // A reader goes on taking hex digits after an escape, so a digit that follows one must be
        // escaped too: U+0001 and then "b" become \x1\x62, as \x1b would be a single character.
        // The flag stays set, because the new escape has the same effect on the next digit.
        if (escapeNextIfDigit && c < 0x80 && hexValue(char(c)) >= 0) {
            result += "\\x" + QByteArray::number(int(c), 16);
            continue;
        }
        escapeNextIfDigit = false;
        const LetterEscape* letter = nullptr;
        for (const LetterEscape& escape : kLetterEscapes) {
            // The escapes for the single quote and the question mark are only read; on writing,
            // both characters stand as they are.
            if (escape.value == c && escape.letter != '\'' && escape.letter != '?')
                letter = &escape;
        }
        if (c == 0) {
            result += "\\0";
            escapeNextIfDigit = true;
        } else if (letter != nullptr) {
            result += '\\';
            result += letter->letter;
        } else if (c < 0x20) {
            result += "\\x" + QByteArray::number(int(c), 16);
            escapeNextIfDigit = true;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            // The two halves of a surrogate pair are one character and are encoded together;
            // singly they would not give its UTF-8 form.
            result += platform::encodePath(QStringView(text).sliced(i, 2));
            ++i;
        } else {
            result += platform::encodePath(QStringView(text).sliced(i, 1));
        }
    }
    // Without the quotes, trimBlanks would drop a space at either end on the next read.
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
        result.prepend('"');
        result.append('"');
    }
    return result;
}

// An "=" is no obstacle here: the reader splits a line at its first "=", and that is the one after
// the key.
bool plainIsSafe(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (text.front() == QLatin1Char('@') || text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The test against 0x80 must come before the cast to char, which keeps only the low byte:
        // U+013B would otherwise pass for ";" (0x3B).
        if (u < 0x20 || u == 0x7f || u == u'\\' || (u < 0x80 && quotesAlways(char(u))))
            return false;
    }
    return true;
}

// Section names as Qt's INI format spells the keys outside any group.
const QString kGeneral = QStringLiteral("General");

std::string_view asStdView(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

QByteArrayView asQtView(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

} // namespace

QString readStoreValue(QByteArrayView raw)
{
    raw = trimBlanks(raw);
    QString text;
    bool decoded = readQuoted(raw, &text);
    if (!decoded && raw.contains('\\') &&
        std::none_of(raw.begin(), raw.end(), [](char c) { return quotesAlways(c); })) {
        text.clear();
        decoded = unescape(raw, &text);
    }
    // The last resort takes the bytes as they stand and replaces whatever a failed decoding left
    // in text. "/srv/a\d" ends here, because \d is no escape.
    if (!decoded)
        text = platform::decodePath(raw);
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    return text;
}

QByteArray writeStoreValue(const QString& text)
{
    if (plainIsSafe(text))
        return platform::encodePath(text);
    // Qt's INI reader takes a single "@" in front as the start of a typed value such as
    // @ByteArray(...). So "@home" is stored as "@@home", and readStoreValue takes one off again.
    return qtEscaped(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

bool readSettingsStore(QIODevice& device, QSettings::SettingsMap& map)
{
    QByteArray data = device.readAll();
    // Left in place, a byte order mark would hide the "[" of a section header on the first line,
    // and the keys below it would land outside their section.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString section;
    bool inSettings = false;
    for (const QByteArray& whole : data.split('\n')) {
        QByteArrayView line = whole;
        if (line.endsWith('\r'))
            line.chop(1);
        line = trimBlanks(line);
        // Comment lines do not enter the map, so they are absent from the file once it is written
        // anew.
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Taking the last "]" lets a name contain one. Without any, the rest of the line is
            // the name.
            const qsizetype close = line.lastIndexOf(']');
            const QByteArrayView name =
                trimBlanks(close > 0 ? line.sliced(1, close - 1) : line.sliced(1));
            section = platform::decodePath(name);
            // Keys under [General] get no prefix in the map; writeSettingsStore puts them back
            // under that header.
            if (section.compare(kGeneral, Qt::CaseInsensitive) == 0)
                section.clear();
            inSettings = isSettingsSection(asStdView(name));
            if (inSettings)
                section = QString::fromUtf8(asQtView(kSettingsSection));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Covers both a line without "=" (-1) and one that begins with it (0), which has no key.
        if (equals <= 0)
            continue;
        const QByteArrayView name = trimBlanks(line.first(equals));
        if (name.isEmpty())
            continue;
        // Only the settings section has a schema to correct the spelling by. Keys elsewhere, and
        // those without a canonical name, keep their own.
        const std::optional<std::string> canonical =
            inSettings ? canonicalKeyName(asStdView(name)) : std::nullopt;
        const QString key =
            canonical ? QString::fromStdString(*canonical) : platform::decodePath(name);
        const QString full = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        map.insert(full, readStoreValue(line.sliced(equals + 1)));
    }
    // Lines that make no sense are skipped rather than reported, so one slip in a hand-edited file
    // does not cost the other settings.
    return true;
}

bool writeSettingsStore(QIODevice& device, const QSettings::SettingsMap& map)
{
    // Keys without a group first, under [General], as Qt's INI format has
    // them; then each group's keys under its own section, in key order.
    QByteArray out;
    QString current;
    bool first = true;
    auto writeSection = [&](const QString& name) {
        if (!first)
            out += '\n';
        out += '[' + platform::encodePath(name.isEmpty() ? kGeneral : name) + "]\n";
        current = name;
        first = false;
    };
    for (const bool grouped : {false, true}) {
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // Only the first slash separates: "a/b/c" is written as key "b/c" under [a], and the
            // reader joins it to "a/b/c" again.
            const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
            if ((slash >= 0) != grouped)
                continue;
            const QString name = grouped ? it.key().left(slash) : QString();
            // The map is sorted, so keys with the same prefix are neighbours and comparing with
            // the last header is enough. The test of first is needed because current starts out
            // empty, just like the name for keys without a group.
            if (first || name != current)
                writeSection(name);
            out += platform::encodePath(grouped ? it.key().mid(slash + 1) : it.key()) + '=' +
                   writeStoreValue(it.value().toString()) + '\n';
        }
    }
    // A short write counts as a failure, which QSettings then shows in its status.
    return device.write(out) == out.size();
}

// The store is opened anew for each access, and Qt has room for only a limited number of custom
// formats, so registering on every call would use them up.
QSettings::Format settingsStoreFormat()
{
    // Registered once; the format's number never changes after that.
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("ini"), readSettingsStore, writeSettingsStore, Qt::CaseSensitive);
    return format;
}
