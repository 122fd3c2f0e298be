#pragma once

#include "activity/activity_record.h"
#include "window/texts.h"

#include <cstddef>
#include <string>
#include <vector>

// The records (oldest first, as the journal holds them) as the readable
// table that "pelorix --activity" prints: a heading line, then one line a
// record in the same order, so the newest stands last, above the prompt;
// columns time, file, result, where and why, lined up by characters, two
// spaces apart. A line of its own says so when there are no records.
std::string activityTable(const std::vector<ActivityRecord>& records, Language language);
