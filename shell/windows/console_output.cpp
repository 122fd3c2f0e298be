/*
 * Finds where the two standard streams lead and writes UTF-8 text to them. The constructor settles
 * both handles once; the write methods then use the stored handles, and a null one makes them
 * return without writing. Messages for standard error pass through standardErrorText() first,
 * which prefixes and escapes them line by line.
 */
#include "shell/windows/console_output.h"

#include "platform/app_identity.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdio>

namespace
{

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A console takes text as UTF-16; a file or a pipe gets the bytes.
bool writeTo(HANDLE handle, std::string_view text)
{
    if (!usable(handle))
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = platform::wideOf(text);
        DWORD written = 0;
        // The count written is in UTF-16 units here, so it is compared with the converted text's
        // length, not with the bytes of text.
        return WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr) &&
               written == wide.size();
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), DWORD(text.size()), &written, nullptr) &&
           written == text.size();
}

HANDLE consoleHandle()
{
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

ConsoleOutput::ConsoleOutput()
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // What was not redirected goes to the starter's console, if any.
    if ((!usable(output) || !usable(error)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Each stream is replaced on its own: with only output redirected to a file, errors still
        // reach the console.
        if (!usable(output))
            output = consoleHandle();
        if (!usable(error))
            error = consoleHandle();
    }
    m_output = usable(output) ? output : nullptr;
    m_error = usable(error) ? error : nullptr;
}

bool ConsoleOutput::hasOutput() const
{
    return m_output != nullptr;
}

bool ConsoleOutput::writeOutput(std::string_view text) const
{
    return writeTo(m_output, text);
}

void ConsoleOutput::sayOnStandardError(std::string_view message) const
{
    writeTo(m_error, standardErrorText(message));
}

std::string standardErrorText(std::string_view message)
{
    const std::string prefix = std::string(platform::kAppTitle) + ": ";
    std::string text;
    std::size_t start = 0;
    // Ends at the first line without a break after it, so "a\n" gives two lines, the second with
    // the prefix alone, and an empty message gives one.
    for (;;) {
        const std::size_t end = message.find('\n', start);
        const std::string_view line =
            message.substr(start, end == std::string_view::npos ? message.npos : end - start);
        text += prefix;
        for (const char c : line) {
            // Unsigned, since the bytes of UTF-8 sequences could be negative as char and would
            // then pass for control characters.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) {
                // Room for four characters and the closing null: a tab becomes \x09.
                char escaped[5];
                std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
                text += escaped;
            } else {
                text += c;
            }
        }
        text += '\n';
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return text;
}
