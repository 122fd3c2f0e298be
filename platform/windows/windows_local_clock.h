#pragma once

#include "engine/local_clock.h"

// The system's local time.
class WindowsLocalClock : public LocalClock
{
public:
    LocalTime now() const override;
};
