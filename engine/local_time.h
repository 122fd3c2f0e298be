#pragma once

#include <cstdint>
#include <string>

// A moment as the copy engine's clock tells it: the local date and time
// that stamp the error log's sections, and milliseconds since the epoch for
// the age of temporary files that killed copies left.
struct LocalTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    std::int64_t msSinceEpoch = 0;
};

// The stamp of an error log section: "dd.MM.yyyy hh:mm".
std::string logStamp(const LocalTime& time);
