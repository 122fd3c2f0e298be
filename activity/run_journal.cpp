/*
 * Turns a run's outcomes into one journal append: the waiting filter first, then the time stamps.
 */
#include "activity/run_journal.h"

#include <utility>

RunJournal::RunJournal(JournalFiles& files, std::filesystem::path folder, std::uint64_t bound)
    : m_files(files), m_journal(files, std::move(folder), bound)
{
}

ActivityJournal::Written RunJournal::recordRun(std::vector<ActivityRecord> outcomes)
{
    std::vector<ActivityRecord> records = m_waits.recordsToAppend(std::move(outcomes));
    std::string now;
    for (ActivityRecord& record : records) {
        if (!record.time.empty())
            continue;
        // The clock is read on first need, and the records stamped in this call share that text.
        if (now.empty())
            now = activityTimeText(m_files.now());
        record.time = now;
    }
    return m_journal.append(records);
}
