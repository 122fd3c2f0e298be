#pragma once

#include "engine/local_clock.h"

// The system's local time.
class LinuxLocalClock : public LocalClock
{
public:
    LocalTime now() const override;
};
