#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The characters of a name or a text, one at a time. A name is made of the
// units of the system's path type: bytes of UTF-8 on Linux, UTF-16 where
// wchar_t has 16 bits (Windows), UTF-32 where it has 32; a text of the
// engine is UTF-8. Not every name is valid text: a unit that is no part of
// a valid sequence is a character of its own, kOddUnit plus its value,
// beyond Unicode, so that it equals only the very same unit and a name that
// is not valid text still compares and matches exactly.
inline constexpr char32_t kOddUnit = 0x110000;

// The length of the valid UTF-8 sequence that starts at text[at], or 0 when
// none starts there: no overlong form, no surrogate, nothing beyond U+10FFFF.
inline std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80; // the allowed range of the second byte
    std::uint8_t high = 0xBF;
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
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The character at units[at], moving at past it (at < units.size()).
template <typename Unit> char32_t nextCharacter(std::basic_string_view<Unit> units, std::size_t& at)
{
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(units[at]);
    if constexpr (sizeof(Unit) == 1) {
        const std::string_view bytes(reinterpret_cast<const char*>(units.data()), units.size());
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            ++at;
            return kOddUnit + unit;
        }
        char32_t code = length == 1   ? unit
                        : length == 2 ? unit & 0x1Fu
                        : length == 3 ? unit & 0x0Fu
                                      : unit & 0x07u;
        for (std::size_t i = 1; i < length; ++i)
            code = code << 6 | (static_cast<std::uint8_t>(bytes[at + i]) & 0x3Fu);
        at += length;
        return code;
    } else if constexpr (sizeof(Unit) == 2) {
        ++at;
        if (unit >= 0xD800 && unit <= 0xDBFF && at < units.size()) {
            const auto low = static_cast<std::make_unsigned_t<Unit>>(units[at]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ++at;
                return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            }
        }
        return unit >= 0xD800 && unit <= 0xDFFF ? kOddUnit + unit : char32_t(unit);
    } else {
        ++at;
        // A value beyond Unicode is odd already.
        return unit >= 0xD800 && unit <= 0xDFFF ? kOddUnit + unit : char32_t(unit);
    }
}
