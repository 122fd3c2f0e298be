#pragma once

#include "engine/activity_time.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of the activity journal: what one copy run did with one file of
// the source folder. Texts are UTF-8; paths are as the window shows them
// (displayPath: a byte that is not valid UTF-8 as "\xHH").
//
// In the journal (JSON Lines, one object per line) the fields are named:
//   "time"        local time with its UTC offset, "2027-01-04T09:05:12+01:00"
//   "source"      the source file's path
//   "size"        its size in bytes
//   "result"      "moved", "copied-not-deleted", "not-copied" or "waiting"
//   "reached"     the destination copies that landed, as an array of paths
//   "backup"      the backup copy's path, when it landed
//   "failed"      the copies that did not land: an array of objects with
//                 "path" (the copy's path), "reason" (the system's text)
//                 and "backup": true for the backup copy
//   "deleteError" why the source could not be deleted (copied-not-deleted)
//   "wait"        why a waiting file waits: "being-written" or "not-quiet"
//   "holder"      the program that holds it open, when the system tells
//   "process"     that program's process id, when the system tells
//   "quietMs"     how long a file must stay unchanged before it moves
// A field without a value (an empty text or list, a zero number, false) is
// left out; a reader skips fields it does not know.

enum class ActivityResult {
    Moved,            // every copy landed and the source is gone
    CopiedNotDeleted, // the copies landed, the source could not be deleted
    NotCopied,        // a copy failed, so the source stays
    Waiting,          // left in the source folder for a later run
};

enum class WaitCause {
    BeingWritten, // a writer may still be at work on it
    NotYetQuiet,  // it changed too recently
};

// Why a file waits, as far as the system can tell.
struct WaitDetail {
    WaitCause cause = WaitCause::BeingWritten;
    std::string holder;        // the holding program's name, "" unknown
    std::uint32_t process = 0; // its process id, 0 unknown
    std::uint32_t quietMs = 0; // the quiet time a not-quiet file waits for
    bool operator==(const WaitDetail&) const = default;
};

struct FailedCopy {
    std::string path;   // where the copy should have gone
    std::string reason; // the system's text, without a line break
    bool backup = false;
    bool operator==(const FailedCopy&) const = default;
};

struct ActivityRecord {
    std::string time;
    std::string source;
    std::uint64_t size = 0;
    ActivityResult result = ActivityResult::Moved;
    std::vector<std::string> reached;
    std::string backup;
    std::vector<FailedCopy> failed;
    std::string deleteError;
    WaitDetail wait; // only for a waiting file
    bool operator==(const ActivityRecord&) const = default;
};

// "2027-01-04T09:05:12+01:00" (ISO 8601).
std::string activityTimeText(const ActivityTime& time);
