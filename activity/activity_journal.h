#pragma once

#include "activity/activity_record.h"
#include "engine/journal_files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The activity journal: activity.jsonl in its folder, one record a line
// (activity_json.h), and the one older generation activity.1.jsonl.
//
// A run's records go in with one write. When that write would take the
// file beyond the bound, the file first becomes the older generation
// (replacing the one there) and the records start a new file; a run is
// never split, so one run larger than the bound makes a file of its own.
// Nothing here throws: a journal that cannot be written answers why, and
// the run that asked goes on.
class ActivityJournal
{
public:
    static constexpr std::uint64_t kBound = 4 * 1024 * 1024;

    ActivityJournal(JournalFiles& files, std::filesystem::path folder,
                    std::uint64_t bound = kBound);

    struct Written {
        SystemError error;          // none when the records are in
        std::filesystem::path path; // the file it wrote or tried
    };
    // Appends the records (nothing at all for none), the folder made when
    // it is missing. A last line cut short by a kill keeps its own line.
    Written append(const std::vector<ActivityRecord>& records);

    // A journal file that is there but could not be read.
    struct Unreadable {
        SystemError error;
        std::filesystem::path path;
    };
    // The last n records of both generations, oldest first (newest last);
    // lines that are no whole record are skipped. A file that cannot be
    // read gives no records and, when unreadable is given, is named there
    // with the system's reason (a missing file is no failure).
    std::vector<ActivityRecord> readLast(std::size_t n,
                                         std::optional<Unreadable>* unreadable = nullptr);

    std::filesystem::path currentPath() const;
    std::filesystem::path olderPath() const;

private:
    JournalFiles& m_files;
    std::filesystem::path m_folder;
    std::uint64_t m_bound;
};
