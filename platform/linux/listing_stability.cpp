#include "platform/linux/listing_stability.h"

namespace platform
{

void ListingStability::noteListing(const std::vector<ListingEntry>& entries, int64_t nowNs)
{
    std::unordered_map<std::string, Seen> seen;
    seen.reserve(entries.size());
    for (const ListingEntry& entry : entries) {
        const auto before = m_seen.find(entry.name);
        const bool same = before != m_seen.end() && before->second.look == entry;
        seen.emplace(entry.name, Seen{entry, same ? before->second.sinceNs : nowNs});
    }
    m_seen = std::move(seen);
}

bool ListingStability::mayBeWriting(const ListingEntry& current, int64_t nowNs,
                                    int64_t wallNowNs) const
{
    const auto found = m_seen.find(current.name);
    if (found == m_seen.end() || !(found->second.look == current))
        return true; // never listed, or changed since the last listing
    if (nowNs - found->second.sinceNs < m_intervalNs)
        return true;
    // A modification time in the future (another machine's clock) counts
    // as recent too.
    return wallNowNs - current.modifiedNs < m_intervalNs;
}

} // namespace platform
