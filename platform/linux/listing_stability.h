#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform
{

// How one entry of a folder looked at one listing.
struct ListingEntry {
    std::string name;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0; // status change time
    uint32_t mode = 0;
    bool operator==(const ListingEntry&) const = default;
};

// Where no local event tells of a writer (a network or FUSE folder, which
// other machines may write into), a file counts as finished only once it
// has looked the same - size, modification time and status change time -
// for a whole interval since it was last seen changing, and its
// modification time lies at least that interval in the past. Times are
// given by the caller: monotonic for "since", wall-clock for the
// modification time.
class ListingStability
{
public:
    explicit ListingStability(int64_t intervalNs) : m_intervalNs(intervalNs) {}

    // Notes the entries of a listing taken at monotonic time nowNs.
    void noteListing(const std::vector<ListingEntry>& entries, int64_t nowNs);
    // Whether a writer may still be at work on the entry that looks like
    // current now: true unless it has looked so since a listing at least
    // one interval before nowNs and its modification time lies at least one
    // interval before wallNowNs.
    bool mayBeWriting(const ListingEntry& current, int64_t nowNs, int64_t wallNowNs) const;
    void clear() { m_seen.clear(); }

private:
    struct Seen {
        ListingEntry look;
        int64_t sinceNs = 0; // first listing that saw this look
    };
    int64_t m_intervalNs;
    std::unordered_map<std::string, Seen> m_seen;
};

} // namespace platform
