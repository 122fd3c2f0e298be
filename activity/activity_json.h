#pragma once

#include "activity/activity_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal's lines: one JSON object per record (activity_record.h names
// its fields), UTF-8, ended by "\n".

// The record's line. A text that is not valid UTF-8 is written as the
// window shows it ("\xHH" for each odd byte), so every line is valid JSON.
std::string encodedRecord(const ActivityRecord& record);

// The record of one line (a "\r" before its end is allowed); nothing for a
// line that is not a whole record: cut short (a kill during a write), not
// JSON, or without a time, a source or a known result. Fields it does not
// know are skipped.
std::optional<ActivityRecord> decodedRecord(std::string_view line);

// The records of every whole line of text, in their order; the lines that
// are no record are skipped.
std::vector<ActivityRecord> decodedRecords(std::string_view text);
