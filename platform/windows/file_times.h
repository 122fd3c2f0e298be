#pragma once

#include <windows.h>

#include <cstdint>

// The system's file times: 100-nanosecond ticks since 1601-01-01 (UTC).
namespace platform
{

inline std::int64_t ticksOf(const FILETIME& time)
{
    return std::int64_t(std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime);
}

inline std::int64_t ticksOf(const LARGE_INTEGER& time)
{
    return time.QuadPart;
}

// Ticks from 1601 to 1970.
inline constexpr std::int64_t kUnixEpochTicks = 116444736000000000;

inline std::int64_t msSinceEpoch(std::int64_t ticks)
{
    return (ticks - kUnixEpochTicks) / 10000;
}

} // namespace platform
