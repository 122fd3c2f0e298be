#include "window/display_path.h"

#include "shell/settings_store.h"

#include <cstddef>
#include <cstdint>

namespace
{

// The length of the valid UTF-8 sequence that starts at text[i], or 0 when
// the byte there starts none: no overlong form, no surrogate, nothing
// beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t at) { return std::uint8_t(text[at]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t low = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        code = code << 6 | (byte(i + k) & 0x3Fu);
    }
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendEscaped(std::string& out, std::uint8_t byte)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The name with its odd bytes escaped; asLogged also escapes control
// characters and doubles backslashes.
std::string escapedName(std::string_view bytes, bool asLogged)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        const auto c = std::uint8_t(bytes[i]);
        if (length == 0 || (asLogged && (c < 0x20 || c == 0x7F))) {
            appendEscaped(out, c);
            ++i;
        } else if (asLogged && c == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace

std::string displayName(std::string_view bytes)
{
    return escapedName(bytes, false);
}

std::string displayPath(const std::filesystem::path& path)
{
    return escapedName(storedText(path), false);
}

std::string loggedName(const std::filesystem::path& path)
{
    return escapedName(storedText(path), true);
}
