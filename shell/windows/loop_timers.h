#pragma once

#include "platform/timer.h"
#include "shell/windows/timer_schedule.h"

// The timers of the program's event loop (shell/windows/event_loop.h):
// precise; the repeating ones count each tick from the timer's start.
class LoopTimerSource final : public TimerSource
{
public:
    explicit LoopTimerSource(TimerSchedule& schedule) : m_schedule(schedule) {}
    std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) override;
    std::unique_ptr<OneShotTimer> makeOneShot(std::function<void()> onFire) override;
    std::chrono::steady_clock::time_point now() const override
    {
        return TimerSchedule::Clock::now();
    }

private:
    TimerSchedule& m_schedule;
};
