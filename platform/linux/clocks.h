#pragma once

#include <cstdint>
#include <ctime>

namespace platform
{

// Nanoseconds on the monotonic clock, for measuring how long something
// stayed as it was.
inline int64_t monotonicNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Nanoseconds on the wall clock, the clock of files' modification times.
inline int64_t wallNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace platform
