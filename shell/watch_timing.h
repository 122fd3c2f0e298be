#pragma once

#include <chrono>

// The times of the directory watch and its writer guard, for both editions.
namespace watch_timing
{

// How long a file must have stayed unchanged before it moves: the longest
// quiet time the settle timers give.
inline constexpr std::chrono::milliseconds kQuiet{1250};
// How often a folder without change notification is compared by listing;
// a file there moves only once it looked the same for a whole interval.
inline constexpr std::chrono::milliseconds kListingInterval{1500};
// While the folder cannot be opened, it is tried this often.
inline constexpr std::chrono::milliseconds kOpenEvery{100};
// After a report, further changes wait this long, so that a storm of
// writes is reported ten times a second at most.
inline constexpr std::chrono::milliseconds kReportGap{100};
// A file held by a writer is asked about again this often (at first).
inline constexpr std::chrono::milliseconds kWriterLookEvery{1500};

} // namespace watch_timing
