#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>

namespace win32
{

// A file time of the system (100 ns units since 1601) on the wall clock.
inline std::chrono::system_clock::time_point wallTimeOf(std::int64_t units)
{
    // 1601 to 1970 in those units.
    constexpr std::int64_t kUnixEpoch = 116444736000000000LL;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds((units - kUnixEpoch) * 100)));
}

inline std::chrono::system_clock::time_point wallTimeOf(const FILETIME& time)
{
    return wallTimeOf(
        std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime));
}

} // namespace win32
