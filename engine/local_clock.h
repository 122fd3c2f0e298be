#pragma once

#include "engine/local_time.h"

// The clock of the copy engine: the local time that stamps the error log's
// sections and tells the age of temporary files that killed copies left.
class LocalClock
{
public:
    virtual ~LocalClock() = default;
    virtual LocalTime now() const = 0;
};
