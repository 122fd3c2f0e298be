/*
 * Compares two listings of a folder by key, and remembers since when each entry has kept its look,
 * so that a file still being written can be told from a finished one.
 */
#include "shell/folder_listing.h"

namespace
{
// Two looks of one entry, its name however spelled.
bool sameLook(const ListingEntry& a, const ListingEntry& b)
{
    return a.size == b.size && a.modified == b.modified && a.changed == b.changed &&
           a.kind == b.kind;
}
} // namespace

std::vector<EntryName> FolderListing::changedSince(const FolderListing& before) const
{
    std::vector<EntryName> names;
    // Entries are matched by key but compared with their name, so a name that is only spelled anew
    // is reported as well.
    for (const auto& [key, entry] : entries) {
        const auto old = before.entries.find(key);
        if (old == before.entries.end() || !(old->second == entry))
            names.push_back(entry.name);
    }
    for (const auto& [key, entry] : before.entries) {
        if (!entries.contains(key))
            names.push_back(entry.name);
    }
    return names;
}

void ListingStability::noteListing(const FolderListing& listing, Clock::time_point now)
{
    // Built afresh, so entries missing from this listing are forgotten; one that returns starts
    // its interval again.
    std::map<EntryName, Seen> seen;
    for (const auto& [key, entry] : listing.entries) {
        const auto before = m_seen.find(key);
        const bool same = before != m_seen.end() && before->second.look == entry;
        seen.emplace(key, Seen{entry, same ? before->second.since : now});
    }
    m_seen = std::move(seen);
}

bool ListingStability::mayBeWriting(const EntryName& key, const ListingEntry* current,
                                    Clock::time_point now,
                                    std::chrono::system_clock::time_point wallNow) const
{
    if (!current)
        return false; // gone: there is nothing left to protect
    const auto found = m_seen.find(key);
    if (found == m_seen.end() || !sameLook(found->second.look, *current))
        return true; // never listed, or changed since the last listing
    // With an interval of 2 s, a look first listed at 10 s may still be in writing at 11 s; from
    // 12 s on the modification time decides.
    if (now - found->second.since < m_interval)
        return true;
    return wallNow - current->modified < m_interval;
}
