/*
 * Joins the local calendar time, down to the minute, with a millisecond count taken from the
 * precise UTC clock.
 */
#include "platform/windows/windows_local_clock.h"

#include "platform/windows/file_times.h"

#include <windows.h>

LocalTime WindowsLocalClock::now() const
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME utc;
    GetSystemTimePreciseAsFileTime(&utc);
    return {local.wYear, local.wMonth,  local.wDay,
            local.wHour, local.wMinute, platform::msSinceEpoch(platform::ticksOf(utc))};
}
