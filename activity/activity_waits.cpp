/*
 * Filters a run's outcomes against the sources that waited at the run before, then replaces that
 * set with this run's.
 */
#include "activity/activity_waits.h"

#include <utility>

std::vector<ActivityRecord> ActivityWaits::recordsToAppend(std::vector<ActivityRecord> outcomes)
{
    std::set<std::string> waiting;
    std::vector<ActivityRecord> records;
    for (ActivityRecord& outcome : outcomes) {
        if (outcome.result == ActivityResult::Waiting) {
            const bool known = m_waiting.count(outcome.source) > 0;
            // Noted before the skip, so a file still waiting stays known next time.
            waiting.insert(outcome.source);
            if (known)
                continue;
        }
        records.push_back(std::move(outcome));
    }
    m_waiting = std::move(waiting);
    return records;
}
