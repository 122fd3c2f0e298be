/*
 * Converts names between the system's bytes and Qt's UTF-16 text without losing bytes that are not
 * UTF-8. decodePath turns each such byte into a lone low surrogate, and encodePath turns that back
 * into the byte. The std::string and filesystem functions are thin wrappers around these two.
 * displayPath is for reading only: its result spells such bytes out and no longer leads back to
 * the name.
 */
#include "shell/qt/path_codec.h"

#include "engine/name_characters.h"
#include "engine/name_escaping.h"

namespace platform
{
namespace
{

// An escape is this base plus the byte. Only bytes from 0x80 to 0xFF can need one, which gives the
// range below: 0x80 becomes 0xDC80 and 0xFF becomes 0xDCFF.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// Appends one code point in one to four bytes: U+20AC gives E2 82 AC. It does not check for
// surrogates, so encodePath must sort those out first.
void appendUtf8(char32_t code, QByteArray* out)
{
    if (code < 0x80) {
        out->append(char(code));
    } else if (code < 0x800) {
        out->append(char(0xC0 | (code >> 6)));
        out->append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->append(char(0xE0 | (code >> 12)));
        out->append(char(0x80 | ((code >> 6) & 0x3F)));
        out->append(char(0x80 | (code & 0x3F)));
    } else {
        out->append(char(0xF0 | (code >> 18)));
        out->append(char(0x80 | ((code >> 12) & 0x3F)));
        out->append(char(0x80 | ((code >> 6) & 0x3F)));
        out->append(char(0x80 | (code & 0x3F)));
    }
}

bool isEscape(char16_t c)
{
    return c >= kFirstEscape && c <= kLastEscape;
}

} // namespace

QString decodePath(QByteArrayView bytes)
{
    QString text;
    // Enough for any input, since no byte yields more than one UTF-16 unit.
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, by far the most common, go in one piece.
        qsizetype ascii = at;
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass for ASCII.
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        if (ascii > at) {
            text.append(QLatin1StringView(bytes.data() + at, ascii - at));
            at = ascii;
            continue;
        }
        const int length = int(
            utf8SequenceLength(std::string_view(bytes.data(), size_t(bytes.size())), size_t(at)));
        // Only one byte is consumed, so decoding resumes at the very next one: 61 FF 62 becomes
        // 0061 DCFF 0062.
        if (length == 0) {
            text.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        text.append(QString::fromUtf8(bytes.data() + at, length));
        at += length;
    }
    return text;
}

QByteArray encodePath(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Pairs must be tested before escapes, because the low half of a real character can lie in
        // the escape range. D83D DC80 is written as F0 9F 92 80; taken unit by unit it would end
        // in a stray byte 80.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(QChar::surrogateToUcs4(c, text[i + 1].unicode()), &out);
            ++i;
        } else if (isEscape(c)) {
            out.append(char(c - kEscapeBase));
        } else if (QChar::isSurrogate(c)) {
            appendUtf8(0xFFFD, &out);
        } else {
            appendUtf8(c, &out);
        }
    }
    return out;
}

bool holdsUndecodableBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i; // one character of a pair, such as U+1F480 (D83D DC80)
        else if (isEscape(c))
            return true;
    }
    return false;
}

QString displayPath(QStringView text)
{
    if (!holdsUndecodableBytes(text))
        return text.toString();
    // The core's rule for the name's bytes, whose result is valid UTF-8.
    const std::string shown = displayedText(nameBytesFromText(text));
    return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
}

std::filesystem::path pathFromText(QStringView text)
{
    // On Linux a path's native string is a std::string, so the bytes go in without any conversion.
    return std::filesystem::path(nameBytesFromText(text));
}

QString textFromPath(const std::filesystem::path& path)
{
    return textFromNameBytes(path.native());
}

std::string nameBytesFromText(QStringView text)
{
    const QByteArray bytes = encodePath(text);
    // The explicit length keeps the whole name even if it held a zero byte.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString textFromNameBytes(std::string_view bytes)
{
    return decodePath(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace platform
