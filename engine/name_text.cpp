#include "engine/name_text.h"

#include <cstdint>
#include <type_traits>

namespace
{

using Unit = std::filesystem::path::value_type;

// The UTF-16 helpers below serve names of 16-bit units (Windows); where a
// name is bytes no template uses them.

[[maybe_unused]] bool isHighSurrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
[[maybe_unused]] bool isLowSurrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16 as UTF-8. A name may hold a surrogate without its partner (the
// file system takes any 16-bit units): it is written as the three bytes
// its code would have, which is no valid UTF-8 and comes back as the same
// unit, so the name still names its file.
template <typename U> std::string utf8OfUtf16(const std::basic_string<U>& units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto unit = std::uint32_t(std::make_unsigned_t<U>(units[i]));
        if (isHighSurrogate(unit) && i + 1 < units.size()) {
            const auto next = std::uint32_t(std::make_unsigned_t<U>(units[i + 1]));
            if (isLowSurrogate(next)) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

// The code of the UTF-8 sequence at text[at] and its length; a byte that
// starts no sequence stands for U+FFFD, one byte long.
[[maybe_unused]] std::uint32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(text[i])); };
    const std::uint32_t first = byte(at);
    length = 1;
    if (first < 0x80)
        return first;
    const std::size_t count = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (count == 0 || first > 0xF4 || at + count > text.size())
        return 0xFFFD;
    std::uint32_t code = first & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[count] || code > 0x10FFFF)
        return 0xFFFD;
    length = count;
    return code;
}

template <typename U> std::basic_string<U> utf16OfUtf8(std::string_view text)
{
    std::basic_string<U> units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const std::uint32_t code = decodeAt(text, at, length);
        at += length;
        if (code >= 0x10000) {
            units += U(0xD800 + ((code - 0x10000) >> 10));
            units += U(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += U(code);
        }
    }
    return units;
}

// Bytes stay bytes; UTF-16 names are converted here rather than by the
// standard library, which refuses an unpaired surrogate.
template <typename U> std::string textOfNative(const std::basic_string<U>& native)
{
    if constexpr (std::is_same_v<U, char>)
        return native;
    else
        return utf8OfUtf16(native);
}

template <typename U> std::basic_string<U> nativeOfText(std::string_view text)
{
    if constexpr (std::is_same_v<U, char>)
        return std::string(text);
    else
        return utf16OfUtf8<U>(text);
}

} // namespace

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

std::string textOfPath(const std::filesystem::path& path)
{
    return textOfNative<Unit>(path.native());
}

std::filesystem::path pathOfText(std::string_view text)
{
    return std::filesystem::path(nativeOfText<Unit>(text));
}

std::filesystem::path joinedPath(const std::filesystem::path& folder,
                                 const std::filesystem::path& name)
{
    std::filesystem::path joined = folder;
    joined += std::filesystem::path::string_type(1, std::filesystem::path::preferred_separator);
    joined += name.native();
    return joined;
}
