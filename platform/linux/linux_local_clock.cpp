#include "platform/linux/linux_local_clock.h"

#include <ctime>

LocalTime LinuxLocalClock::now() const
{
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    // localtime_r reads the time zone as the system sets it (TZ, or
    // /etc/localtime).
    tm local{};
    localtime_r(&moment.tv_sec, &local);
    return {local.tm_year + 1900, local.tm_mon + 1,
            local.tm_mday,        local.tm_hour,
            local.tm_min,         std::int64_t(moment.tv_sec) * 1000 + moment.tv_nsec / 1000000};
}
