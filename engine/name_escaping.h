#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The forms in which a text that may hold a name (its bytes as the system
// gave them, not always valid UTF-8) is shown and written.

// As the window shows it: each byte that is not part of valid UTF-8 as
// "\xHH" (upper-case hex), everything else as it is.
std::string displayedText(std::string_view bytes);
// The same with each such byte as oddByte appends it.
std::string withOddBytes(std::string_view bytes,
                         const std::function<void(std::string&, std::uint8_t)>& oddByte);

// As the error log writes it. Each byte that is not valid UTF-8 and each
// control character as \xHH and a backslash doubled (on Linux, where a name
// may hold one; on Windows it is the separator), so that the log stays
// readable UTF-8, still names the file exactly, and no text can break its
// line structure; a key also escapes "=", a leading "[" or ";" and a space
// at either end, a value "]".
enum class LogTextPart {
    Key,
    Value,
    // A name outside the log that must keep one message on one line
    // (standard error): only the rules a readable line needs.
    Name,
};
std::string escapedLogText(std::string_view bytes, LogTextPart part);
