#pragma once

// A local moment with its offset from UTC, as the journal stamps records.
struct ActivityTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0; // east of UTC positive
};
