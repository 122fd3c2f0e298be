#pragma once

#include <chrono>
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

// A timer of the program's event loop that calls once, a given delay after
// it was started, and is off again when it calls.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;
    // Calls once, delay from now; started already, it calls at the new
    // time instead.
    virtual void startIn(std::chrono::milliseconds delay) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the timers of one event loop. The timers are precise: a wait that
// is measured in whole periods must not stretch.
class TimerSource
{
public:
    virtual ~TimerSource() = default;
    // A timer, switched off, that calls onTick at each tick.
    virtual std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) = 0;
    // A one-shot timer, not started, that calls onFire when it is due.
    virtual std::unique_ptr<OneShotTimer> makeOneShot(std::function<void()> onFire) = 0;
    // The clock the timers go by.
    virtual std::chrono::steady_clock::time_point now() const = 0;
};
