/*
 * Converts between the raw bytes of Linux file names, which need not be valid UTF-8, and Qt's
 * UTF-16 text. Decoding turns each byte that is not part of a valid sequence into a lone low
 * surrogate, and encoding turns that surrogate back into the same byte. Text for showing spells
 * such bytes out instead, so it cannot be encoded back to the name. The path and std::string
 * functions are wrappers around the same two conversions.
 */
#include "platform/linux/path_codec.h"

namespace platform
{
namespace
{

// An undecodable byte is added to this base: 0xFF becomes 0xDCFF. Bytes below 0x80 are always
// valid ASCII, so escapes begin at 0xDC80.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at data[at], or 0 when the bytes
// there are not one (overlong forms, surrogates and code points beyond
// U+10FFFF included).
int sequenceLength(QByteArrayView data, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    int length = 0;
    // Narrowing the second byte's range is enough to shut out the bad forms: after E0 a byte below
    // A0 would be overlong, after ED one above 9F a surrogate, after F0 one below 90 overlong, and
    // after F4 one above 8F beyond U+10FFFF.
    unsigned char low = 0x80; // allowed range of the second byte
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the later bytes are looked at; a sequence cut off by the end of the data
    // counts as invalid.
    if (at + length > data.size())
        return 0;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    return length;
}

// Splits the code point into six-bit groups behind a lead byte that tells the length: U+20AC
// becomes E2 82 AC. The caller must not pass a surrogate, as nothing here refuses one.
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
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, by far the most common, go in one piece.
        qsizetype ascii = at;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        if (ascii > at) {
            text.append(QLatin1StringView(bytes.data() + at, ascii - at));
            at = ascii;
            continue;
        }
        const int length = sequenceLength(bytes, at);
        if (length == 0) {
            // Only one byte is escaped before decoding tries again, so a broken sequence swallows
            // nothing valid after it: E2 82 41 gives DCE2, DC82 and "A".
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
        // Pairs are tested before escapes because the second half of a real pair can lie in the
        // escape range too; taken alone, it would be written as a stray byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(QChar::surrogateToUcs4(c, text[i + 1].unicode()), &out);
            ++i;
        } else if (isEscape(c)) {
            out.append(char(c - kEscapeBase));
        } else if (QChar::isSurrogate(c)) {
            // Any other lone surrogate stands for no byte and has no UTF-8 form, so it is written
            // as the replacement character U+FFFD.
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
    // Text without escapes is returned as it is.
    if (!holdsUndecodableBytes(text))
        return text.toString();
    QString shown;
    shown.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A pair of surrogates is one character, never an escaped byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            shown.append(text[i]);
            shown.append(text[++i]);
        } else if (isEscape(c)) {
            shown.append(QStringLiteral("\\x"));
            // An escaped byte is at least 0x80, so the number always has two hex digits: 0xDCE9 is
            // shown as \xE9.
            shown.append(QString::number(int(c - kEscapeBase), 16).toUpper());
        } else {
            shown.append(text[i]);
        }
    }
    return shown;
}

std::filesystem::path pathFromText(QStringView text)
{
    return std::filesystem::path(nameBytesFromText(text));
}

QString textFromPath(const std::filesystem::path& path)
{
    return textFromNameBytes(path.native());
}

// The length is passed along, so a zero byte in the text does not cut the name short.
std::string nameBytesFromText(QStringView text)
{
    const QByteArray bytes = encodePath(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString textFromNameBytes(std::string_view bytes)
{
    return decodePath(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace platform
