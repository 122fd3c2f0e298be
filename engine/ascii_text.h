#pragma once

#include <cstddef>
#include <string_view>

// Text rules for the program's own ASCII words (switches, settings keys,
// log sections and keys), which must not depend on any locale.

// c with an ASCII capital made small; every other byte as it is.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// text without the blanks at either end (space, tab, line breaks, \v, \f).
constexpr std::string_view trimmedBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
