#include "engine/wildcard_pattern.h"

#include "engine/case_folding.h"
#include "engine/name_characters.h"

#include <algorithm>

bool hasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

SearchPattern splitSearchPattern(std::string_view search)
{
    std::size_t start = search.size(); // where the name pattern starts
    while (start > 0 && search[start - 1] != '/' &&
           search[start - 1] != char(std::filesystem::path::preferred_separator))
        --start;
    const std::string namePattern(search.substr(start));
    if (start == 0)
        return {".", namePattern};
    return {std::string(search.substr(0, start == 1 ? 1 : start - 1)), namePattern};
}

WildcardPattern::WildcardPattern(std::string_view pattern)
{
    for (std::size_t at = 0; at < pattern.size();)
        m_folded.push_back(foldedCharacter(nextCharacter(pattern, at)));
    m_suffixOnly = !m_folded.empty() && m_folded.front() == U'*' &&
                   std::none_of(m_folded.begin() + 1, m_folded.end(),
                                [](char32_t c) { return c == U'*' || c == U'?'; });
    m_asciiSuffix = m_suffixOnly && std::all_of(m_folded.begin() + 1, m_folded.end(),
                                                [](char32_t c) { return c < 0x80; });
}

bool WildcardPattern::matches(Name name) const
{
    // The common pattern "*.ext" is a suffix test, without backtracking.
    if (m_asciiSuffix)
        return matchesSuffix(name);
    return matchesWithWildcards(name);
}

char WildcardPattern::lastAsciiLetter() const
{
    if (!m_suffixOnly || m_folded.size() < 2 || m_folded.back() >= 0x80)
        return 0;
    return char(m_folded.back()); // folded already: ASCII letters are lower case
}

bool WildcardPattern::matchesSuffix(Name name) const
{
    // Compared from the end, where names differ first. An ASCII unit is
    // always a character of its own; a name whose end holds other units
    // may still fold to the suffix (the Kelvin sign to "k"), which the
    // general matcher tells.
    const std::size_t length = m_folded.size() - 1;
    if (name.size() < length)
        return false;
    const std::size_t offset = name.size() - length;
    for (std::size_t i = length; i-- > 0;) {
        const auto unit = static_cast<char32_t>(name[offset + i]);
        if (unit >= 0x80)
            return matchesWithWildcards(name);
        if (foldedCharacter(unit) != m_folded[i + 1])
            return false;
    }
    return true;
}

bool WildcardPattern::matchesWithWildcards(Name name) const
{
    // Greedy matching with one backtrack point, the last "*": a name is
    // walked by character, its positions kept as unit offsets.
    const std::size_t count = m_folded.size();
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = count; // none yet
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < count && m_folded[p] == U'*') {
            starP = p++;
            starN = n;
            continue;
        }
        std::size_t next = n;
        const char32_t c = foldedCharacter(nextCharacter(name, next));
        if (p < count && (m_folded[p] == U'?' || m_folded[p] == c)) {
            ++p;
            n = next;
        } else if (starP < count) {
            p = starP + 1;
            nextCharacter(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < count && m_folded[p] == U'*')
        ++p;
    return p == count;
}
