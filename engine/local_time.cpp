/*
 * Turns a moment into zero-padded text: 5 March 2024, 9:07 gives "05.03.2024 09:07".
 */
#include "engine/local_time.h"

#include <cstdio>

std::string logStamp(const LocalTime& time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", time.day, time.month, time.year,
                  time.hour, time.minute);
    return text;
}
