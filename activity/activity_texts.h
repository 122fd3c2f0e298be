#pragma once

#include "activity/activity_record.h"
#include "window/texts.h"

#include <filesystem>
#include <string>
#include <vector>

// What the journal's records and the waiting files say to the user, in
// the user's language.

// "moved", "copied, not deleted", "not copied", "waiting".
std::string resultText(ActivityResult result, Language language);

// Why a file waits: "still open in gimp (process 4242)", "still being
// written" where no holder is known, "until it has not changed for
// 1.25 s".
std::string waitReasonText(const WaitDetail& wait, Language language);

// A file that waits, as the run or the watcher tells it.
struct WaitingFile {
    std::filesystem::path source;
    WaitDetail wait;
};

// The status bar's line for the waiting files: the first one and why it
// waits, and how many others wait: "plan.dxf waits: still open in gimp
// (process 4242) (and 2 other files)", "plan.dxf waits until it has not
// changed for 1.25 s". "" when none waits.
std::string waitingStatusText(const std::vector<WaitingFile>& waiting, Language language);

// The journal could not be written: where (the path as the window shows
// it) and why.
std::string journalNotWrittenText(const std::filesystem::path& path, const std::string& reason,
                                  Language language);
// The same for a journal file that could not be read.
std::string journalNotReadText(const std::filesystem::path& path, const std::string& reason,
                               Language language);
