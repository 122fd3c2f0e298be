#pragma once

#include "activity/activity_journal.h"
#include "activity/activity_waits.h"

#include <filesystem>
#include <vector>

// What a copy run hands the journal at its end, on the run's own thread:
// every file it listed with what became of it. The files that only go on
// waiting are left out (ActivityWaits), a record without a time gets the
// time now, and the rest go in with one write.
class RunJournal
{
public:
    RunJournal(JournalFiles& files, std::filesystem::path folder,
               std::uint64_t bound = ActivityJournal::kBound);

    // Never throws; a journal that cannot be written answers why, for the
    // caller to say once.
    ActivityJournal::Written recordRun(std::vector<ActivityRecord> outcomes);

    ActivityJournal& journal() { return m_journal; }

private:
    JournalFiles& m_files;
    ActivityJournal m_journal;
    ActivityWaits m_waits;
};
