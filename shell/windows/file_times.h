#pragma once

#include "platform/windows/file_times.h"

#include <windows.h>

#include <chrono>
#include <cstdint>

namespace win32
{

// A file time of the system (ticks since 1601) on the wall clock.
inline std::chrono::system_clock::time_point wallTimeOf(std::int64_t ticks)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds((ticks - platform::kUnixEpochTicks) * 100)));
}

inline std::chrono::system_clock::time_point wallTimeOf(const FILETIME& time)
{
    return wallTimeOf(platform::ticksOf(time));
}

} // namespace win32
