#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A file-name pattern, prepared once to be matched against many names:
// "*" stands for any run of characters and "?" for one, letters compared
// without regard to case (case_folding.h). A name is matched as the system
// stores it (see name_characters.h), so a name that is not valid text
// matches a pattern that holds its odd bytes.
class WildcardPattern
{
public:
    using Name = std::basic_string_view<std::filesystem::path::value_type>;

    // pattern: UTF-8.
    explicit WildcardPattern(std::string_view pattern);
    bool matches(Name name) const;
    // For a pattern "*suffix" without other wildcards: the suffix's last
    // character in ASCII lower case, which every matching name ends with
    // (letter case aside), unless its last character is not ASCII; 0 for
    // other patterns.
    char lastAsciiLetter() const;

private:
    bool matchesSuffix(Name name) const;
    bool matchesWithWildcards(Name name) const;

    std::vector<char32_t> m_folded; // the pattern's characters, case-folded
    bool m_suffixOnly = false;
    bool m_asciiSuffix = false;
};

// Whether text holds a wildcard ("*" or "?").
bool hasWildcard(std::string_view text);

// A search "folder/name-pattern" split at its last folder separator (UTF-8
// texts): "." for a search without a folder, "/" for one in the root.
struct SearchPattern {
    std::string folder;
    std::string namePattern;
};
SearchPattern splitSearchPattern(std::string_view search);
