#include "platform/windows/windows_error.h"

#include "platform/windows/wide_text.h"

namespace platform
{

bool isMissingError(DWORD code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

SystemError windowsError(DWORD code)
{
    // The program's own reasons travel as codes beside the system's; the
    // system's own never have the customer bit (1 << 29) that theirs have.
    const int value = int(code);
    if (!ownErrorText(value).empty())
        return SystemError(OwnError(value));
    return SystemError::fromSystem(value, isMissingError(code));
}

std::string windowsMessage(DWORD code)
{
    if (code == 0 || !ownErrorText(int(code)).empty())
        return {};
    wchar_t* buffer = nullptr;
    // Language 0: the user's language, or the system's when the message
    // has no text in it.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr)
        return {};
    std::wstring text(buffer, length);
    LocalFree(buffer);
    // Some messages run over several lines: one line, blanks at the end dropped.
    for (wchar_t& c : text) {
        if (c == L'\r' || c == L'\n')
            c = L' ';
    }
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t'))
        text.pop_back();
    std::wstring oneLine;
    for (const wchar_t c : text) {
        if (c == L' ' && !oneLine.empty() && oneLine.back() == L' ')
            continue;
        oneLine += c;
    }
    return utf8Of(oneLine);
}

} // namespace platform
