/*
 * Converts between UTF-16 and UTF-8 in two calls each way: the first measures, the second fills a
 * string of just that size. Empty input or a failed measuring gives an empty string.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace platform
{

std::string utf8Of(std::wstring_view wide)
{
    // The system's converters take the length as an int and treat a length of 0 as an error.
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int length = int(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

std::wstring wideOf(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    // With an explicit length no terminator is needed or counted.
    const int length = int(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(std::size_t(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    return wide;
}

} // namespace platform
