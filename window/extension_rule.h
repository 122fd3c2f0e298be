#pragma once

#include <string_view>

// True when extension may be listed. An extension becomes part of the
// file name pattern of a folder listing, so a "/" (which would name
// another folder) or a NUL character (which ends the name early) is
// refused.
constexpr bool isListableExtension(std::string_view extension)
{
    return extension.find('/') == std::string_view::npos &&
           extension.find('\0') == std::string_view::npos;
}
