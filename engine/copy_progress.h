#pragma once

#include <cstdint>

// Told how far one copy has got, so that a long copy can show its way: the
// copy calls it from its own thread after each piece it wrote (at least
// every 64 MiB), with the bytes written so far.
class CopyProgress
{
public:
    virtual ~CopyProgress() = default;
    virtual void copied(std::uint64_t bytesSoFar) = 0;
};
