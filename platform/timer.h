#pragma once

#include <functional>
#include <memory>

// A repeating timer of the program's event loop: switched on, it ticks once
// every interval, counted from the moment it was switched on, until it is
// switched off.
class Timer
{
public:
    virtual ~Timer() = default;
    // Switches the timer on; on already, it begins a new period now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int intervalMs() const = 0;
};

// Makes the timers of one event loop. The timers are precise: a wait that
// is measured in whole periods must not stretch.
class TimerSource
{
public:
    virtual ~TimerSource() = default;
    // A timer, switched off, that calls onTick at each tick.
    virtual std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) = 0;
};
