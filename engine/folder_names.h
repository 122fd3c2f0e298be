#pragma once

#include "engine/wildcard_pattern.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// The names of one folder, read once, so that one copy run serves all of
// its searches from a single reading. The names are kept as the system
// gave them, in one block, so a search through a big folder runs through
// memory in order.
class FolderNames
{
public:
    using Name = WildcardPattern::Name;

    void clear();
    // One name of the folder (no "." or "..").
    void add(Name name);
    std::size_t count() const { return m_starts.size(); }

    // The names that match the pattern, sorted, so one search always
    // delivers them in the same order.
    std::vector<std::filesystem::path> matching(const WildcardPattern& pattern) const;
    bool anyMatches(const WildcardPattern& pattern) const;

private:
    Name name(std::size_t i) const;
    // Calls found(i) for each name that may match: with the pattern's last
    // ASCII letter, only names that end in it or in a character that is
    // not ASCII (which may still fold to it).
    template <typename Found> void candidates(const WildcardPattern& pattern, Found found) const;

    std::filesystem::path::string_type m_text; // every name, each followed by a NUL
    std::vector<std::size_t> m_starts;         // where each name begins in m_text
    // The names by their last unit (ASCII folded to lower case; the others
    // in the last bucket), made at the first search that can use them.
    mutable std::vector<std::vector<std::uint32_t>> m_byLastCharacter;
};
