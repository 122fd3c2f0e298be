#pragma once

#include "shell/folder_listing.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>

// When the watch last saw each entry of the folder change, by the entry's
// key, so that the writer guard can tell how long a file has been quiet
// even where the file's own times do not say (a coarse or preserved
// modification time).
class ChangeRecord
{
public:
    using Clock = std::chrono::steady_clock;

    ChangeRecord();

    void noteChange(const EntryName& key, Clock::time_point at);
    // Changes were lost (the system's buffer overflowed): every name counts
    // as changed then.
    void noteEverything(Clock::time_point at);
    // The latest change the watch saw of the entry (nothing: none).
    std::optional<Clock::time_point> lastChange(const EntryName& key) const;
    // The latest change the watch saw of any entry (nothing: none).
    std::optional<Clock::time_point> latestChange() const { return m_latest; }
    void clear();

private:
    void noteLatest(Clock::time_point at);

    std::map<EntryName, Clock::time_point> m_lastChange;
    std::optional<Clock::time_point> m_everything;
    std::optional<Clock::time_point> m_latest;
    std::size_t m_pruneAbove;
};
