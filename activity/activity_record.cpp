/*
 * Formats a time in fixed-width fields; the sign is taken apart from the offset's size, so -90
 * minutes gives -01:30, without signs inside the parts.
 */
#include "activity/activity_record.h"

#include <array>
#include <cstdio>
#include <cstdlib>

std::string activityTimeText(const ActivityTime& time)
{
    const int offset = std::abs(time.offsetMinutes);
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second,
                  time.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text.data();
}
