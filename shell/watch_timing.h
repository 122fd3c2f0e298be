#pragma once

#include <chrono>

// The times of the directory watch and its writer guard, for both editions.
namespace watch_timing
{

// The settle control's timers: the settle timer ticks until no copy run is
// in progress, then the confirm timer asks for the run when no change came
// during its period.
inline constexpr std::chrono::milliseconds kSettle{750};
inline constexpr std::chrono::milliseconds kConfirm{500};
// The longest a wait for the changes to settle lasts before a run is asked
// for anyway (a folder kept busy).
inline constexpr std::chrono::milliseconds kLongestWait{10000};
// How long a file must have stayed unchanged before it moves: the longest
// quiet time the settle timers give.
inline constexpr std::chrono::milliseconds kQuiet = kSettle + kConfirm;
// How often a folder without change notification is compared by listing;
// a file there moves only once it looked the same for a whole interval.
inline constexpr std::chrono::milliseconds kListingInterval{1500};
// While the folder cannot be opened, it is tried this often.
inline constexpr std::chrono::milliseconds kOpenEvery{100};
// After a report, further changes wait this long, so that a storm of
// writes is looked at 200 times a second at most; short, because a change
// counts from when it is looked at, and every file changed in that gap
// waits for its quiet time that much longer.
inline constexpr std::chrono::milliseconds kReportGap{5};
// A file held by a writer is asked about again this often (at first).
inline constexpr std::chrono::milliseconds kWriterLookEvery{1500};

} // namespace watch_timing
