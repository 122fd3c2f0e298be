#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

// A folder's entry name as the system spells it, and the key under which
// the system tells names apart (letter case folded where it folds it).
using EntryName = std::filesystem::path::string_type;

// How one entry of a folder (not a subfolder) looked at one listing.
struct ListingEntry {
    EntryName name;
    std::uint64_t size = 0;
    // The system's last write time, by the wall clock.
    std::chrono::system_clock::time_point modified;
    // Its other change time (status change, or creation where that is all
    // the listing gives).
    std::chrono::system_clock::time_point changed;
    // Mode or attributes.
    std::uint32_t kind = 0;
    bool operator==(const ListingEntry&) const = default;
};

// One listing of a folder that gives no change notification, by key, with
// the folder's own identity: a listing of another folder under the same
// path (moved away and made anew, a mount) is no listing of this one.
struct FolderListing {
    std::uint64_t folderIdentity = 0;
    std::map<EntryName, ListingEntry> entries;

    // The names that are new, gone or changed here against before.
    std::vector<EntryName> changedSince(const FolderListing& before) const;
};

// Where no local event tells of a writer (a network folder that other
// machines write into, a folder without notification), a file counts as
// finished only once it has looked the same - size, times, kind - for a
// whole interval since it was last seen changing, and its modification
// time lies at least that interval in the past (a time in the future, as
// another machine's clock may give it, counts as recent).
class ListingStability
{
public:
    using Clock = std::chrono::steady_clock;
    explicit ListingStability(Clock::duration interval) : m_interval(interval) {}

    // Notes the entries of a listing taken at now.
    void noteListing(const FolderListing& listing, Clock::time_point now);
    // Whether a writer may still be at work on the entry of key that looks
    // like current now (null: it is gone).
    bool mayBeWriting(const EntryName& key, const ListingEntry* current, Clock::time_point now,
                      std::chrono::system_clock::time_point wallNow) const;
    void clear() { m_seen.clear(); }

private:
    struct Seen {
        ListingEntry look;
        Clock::time_point since; // the first listing that saw this look
    };
    Clock::duration m_interval;
    std::map<EntryName, Seen> m_seen;
};
