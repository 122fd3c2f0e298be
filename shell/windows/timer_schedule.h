#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The timers of one event loop as a schedule: each active timer is due at
// its start time plus a whole number of intervals, so a late tick never
// shifts the ticks after it (a wait measured in whole periods does not
// stretch). The loop waits until nextDue() and then calls fireDue().
class TimerSchedule
{
public:
    using Clock = std::chrono::steady_clock;
    using Id = std::uint32_t;

    // changed: the earliest due time may have moved (the loop re-arms its wait).
    void setChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    Id add(std::chrono::milliseconds interval, std::function<void()> onTick);
    // A timer that goes off when it ticks: started with startIn(), it
    // calls once.
    Id addOneShot(std::function<void()> onFire);
    void remove(Id id);
    // Due one interval from now; an active timer begins a new period.
    void start(Id id);
    // Due after firstDelay, then once every interval from there.
    void startIn(Id id, std::chrono::milliseconds firstDelay);
    void stop(Id id);
    bool isActive(Id id) const;
    std::chrono::milliseconds interval(Id id) const;

    // The earliest time an active timer is due, nothing when none is active.
    std::optional<Clock::time_point> nextDue() const;
    // Ticks every timer that is due now, each once, earliest first. A tick
    // may start, stop or remove any timer. A timer that is late by more
    // than one interval ticks once and keeps its phase.
    void fireDue();

private:
    struct Entry {
        std::chrono::milliseconds interval;
        // Shared, so that a tick that removes its own timer runs to its end.
        std::shared_ptr<std::function<void()>> onTick;
        bool active = false;
        Clock::time_point due;
        bool once = false;
    };
    void changed() const;

    std::map<Id, Entry> m_entries;
    Id m_nextId = 1;
    std::function<void()> m_changed;
};
