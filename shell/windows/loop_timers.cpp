/*
 * Adapts entries of a TimerSchedule to the Timer and OneShotTimer interfaces. Each timer object
 * registers its callback on construction, keeps the id it gets, forwards its calls under that id
 * and removes the entry when destroyed. The schedule is held by reference and must therefore
 * outlive the timers.
 */
#include "shell/windows/loop_timers.h"

#include <algorithm>

namespace
{

class LoopTimer final : public Timer
{
public:
    LoopTimer(TimerSchedule& schedule, int intervalMs, std::function<void()> onTick)
        : m_schedule(schedule),
          m_id(schedule.add(std::chrono::milliseconds(intervalMs), std::move(onTick))),
          m_intervalMs(intervalMs)
    {
    }
    ~LoopTimer() override { m_schedule.remove(m_id); }
    // A copy would share the id, and the first of the two destroyed would remove the entry under
    // the other.
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

    void start() override { m_schedule.start(m_id); }
    void stop() override { m_schedule.stop(m_id); }
    bool isActive() const override { return m_schedule.isActive(m_id); }
    int intervalMs() const override { return m_intervalMs; }

private:
    TimerSchedule& m_schedule;
    TimerSchedule::Id m_id;
    int m_intervalMs;
};

class LoopOneShotTimer final : public OneShotTimer
{
public:
    LoopOneShotTimer(TimerSchedule& schedule, std::function<void()> onFire)
        : m_schedule(schedule), m_id(schedule.addOneShot(std::move(onFire)))
    {
    }
    ~LoopOneShotTimer() override { m_schedule.remove(m_id); }
    LoopOneShotTimer(const LoopOneShotTimer&) = delete;
    LoopOneShotTimer& operator=(const LoopOneShotTimer&) = delete;

    void startIn(std::chrono::milliseconds delay) override
    {
        // A delay already past counts as due now: -20 ms becomes 0.
        m_schedule.startIn(m_id, std::max(delay, std::chrono::milliseconds(0)));
    }
    void stop() override { m_schedule.stop(m_id); }
    bool isActive() const override { return m_schedule.isActive(m_id); }

private:
    TimerSchedule& m_schedule;
    TimerSchedule::Id m_id;
};

} // namespace

std::unique_ptr<Timer> LoopTimerSource::makeTimer(int intervalMs, std::function<void()> onTick)
{
    // The timer refers to the schedule, not to this source, so it may outlive the source.
    return std::make_unique<LoopTimer>(m_schedule, intervalMs, std::move(onTick));
}

std::unique_ptr<OneShotTimer> LoopTimerSource::makeOneShot(std::function<void()> onFire)
{
    return std::make_unique<LoopOneShotTimer>(m_schedule, std::move(onFire));
}
