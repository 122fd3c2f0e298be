#include "engine/name_escaping.h"

#include "engine/name_characters.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace
{

// A backslash is doubled where a name may hold one (Linux), so that it
// cannot pass for an escape. Where it is the folder separator and no name
// holds one (Windows), paths are written as the system spells them.
constexpr bool kDoubleBackslash = std::filesystem::path::preferred_separator != '\\';

void appendHex(std::string& out, std::uint8_t byte)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// Which bytes of text are no part of valid UTF-8.
std::vector<bool> oddBytes(std::string_view text)
{
    std::vector<bool> odd(text.size(), false);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            odd[at++] = true;
        else
            at += length;
    }
    return odd;
}

} // namespace

std::string withOddBytes(std::string_view bytes,
                         const std::function<void(std::string&, std::uint8_t)>& oddByte)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            oddByte(out, static_cast<std::uint8_t>(bytes[at++]));
            continue;
        }
        out.append(bytes.substr(at, length));
        at += length;
    }
    return out;
}

std::string displayedText(std::string_view bytes)
{
    return withOddBytes(bytes, appendHex);
}

std::string escapedLogText(std::string_view bytes, LogTextPart part)
{
    const std::vector<bool> odd = oddBytes(bytes);
    const bool isKey = part == LogTextPart::Key;
    std::string out;
    out.reserve(bytes.size());
    const std::size_t count = bytes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        const bool edge = i == 0 || i == count - 1;
        const bool special = odd[i] || c < 0x20 || c == 0x7f ||
                             (isKey && (c == '=' || (i == 0 && (c == '[' || c == ';')))) ||
                             (isKey && edge && c == ' ') ||
                             (part == LogTextPart::Value && c == ']');
        if (c == '\\' && kDoubleBackslash)
            out += "\\\\";
        else if (special)
            appendHex(out, c);
        else
            out += char(c);
    }
    return out;
}
