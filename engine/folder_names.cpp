/*
 * Stores a folder's names back to back in one text and finds those that match a wildcard pattern.
 * Both searches draw on the same candidate walk, which uses an index by last character, built on
 * demand and dropped whenever the names change.
 */
#include "engine/folder_names.h"

#include <algorithm>

namespace
{

// One past the ASCII range, whose buckets are 0 to 127.
constexpr std::size_t kOtherBucket = 128;

} // namespace

void FolderNames::clear()
{
    m_text.clear();
    m_starts.clear();
    m_byLastCharacter.clear();
}

void FolderNames::add(Name name)
{
    m_starts.push_back(m_text.size());
    m_text.append(name);
    m_text.push_back(0);
    m_byLastCharacter.clear();
}

FolderNames::Name FolderNames::name(std::size_t i) const
{
    const std::size_t start = m_starts[i];
    // The end leaves out the closing NUL. With "ab" and "c" the starts are 0 and 3, so the first
    // name spans 0 to 2 and the last 3 to 4.
    const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : m_text.size() - 1;
    return Name(m_text).substr(start, end - start);
}

// The walk stops as soon as found returns true. Without a usable last letter it offers every name.
template <typename Found>
void FolderNames::candidates(const WildcardPattern& pattern, Found found) const
{
    const char last = pattern.lastAsciiLetter();
    if (last == 0) {
        for (std::size_t i = 0; i < m_starts.size(); ++i) {
            if (found(i))
                return;
        }
        return;
    }
    if (m_byLastCharacter.empty()) {
        m_byLastCharacter.resize(kOtherBucket + 1);
        for (std::size_t i = 0; i < m_starts.size(); ++i) {
            const Name candidate = name(i);
            // An empty name goes to bucket 0. A negative char becomes a huge number here and so
            // lands in the last bucket.
            auto c = candidate.empty() ? 0u : static_cast<std::uint32_t>(candidate.back());
            if (c >= 'A' && c <= 'Z')
                c += 0x20;
            m_byLastCharacter[c < 0x80 ? c : kOtherBucket].push_back(std::uint32_t(i));
        }
    }
    for (const std::size_t bucket : {std::size_t(last), kOtherBucket}) {
        for (const std::uint32_t i : m_byLastCharacter[bucket]) {
            if (found(i))
                return;
        }
    }
}

std::vector<std::filesystem::path> FolderNames::matching(const WildcardPattern& pattern) const
{
    std::vector<Name> found;
    candidates(pattern, [&](std::size_t i) {
        if (pattern.matches(name(i)))
            found.push_back(name(i));
        return false;
    });
    // Candidates may come bucket by bucket, not in the order they were added.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    paths.reserve(found.size());
    for (const Name match : found)
        paths.emplace_back(std::filesystem::path::string_type(match));
    return paths;
}

bool FolderNames::anyMatches(const WildcardPattern& pattern) const
{
    bool any = false;
    // The assignment's value is the match result, so the first match ends the walk.
    candidates(pattern, [&](std::size_t i) { return any = pattern.matches(name(i)); });
    return any;
}
