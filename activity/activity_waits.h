#pragma once

#include "activity/activity_record.h"

#include <set>
#include <string>
#include <vector>

// A file that waits is journalled when it starts waiting and again when it
// is decided (moved, or copied but not deleted, or not copied), not at
// every run in between. This keeps which files are known to wait.
class ActivityWaits
{
public:
    // One run's outcomes, one record for each file the run listed (waiting
    // ones too), turned into the records to append: a file that already
    // waited at the last run and still waits gives none. A known waiting
    // file that the run did not list (removed or renamed meanwhile) is
    // forgotten without a record.
    std::vector<ActivityRecord> recordsToAppend(std::vector<ActivityRecord> outcomes);

    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    std::set<std::string> m_waiting; // the sources' paths
};
