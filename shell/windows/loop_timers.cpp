/*
 * Makes timers that are thin handles onto one shared TimerSchedule. Each LoopTimer registers its
 * callback when built, passes start, stop and isActive on by its id, and removes the registration
 * when destroyed.
 */
#include "shell/windows/loop_timers.h"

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
    // A copy would carry the same id and remove it a second time.
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

    void start() override { m_schedule.start(m_id); }
    void stop() override { m_schedule.stop(m_id); }
    bool isActive() const override { return m_schedule.isActive(m_id); }
    int intervalMs() const override { return m_intervalMs; }

private:
    // Held by reference: the schedule must outlive its timers, whose destructors still call it.
    TimerSchedule& m_schedule;
    TimerSchedule::Id m_id;
    int m_intervalMs;
};

} // namespace

std::unique_ptr<Timer> LoopTimerSource::makeTimer(int intervalMs, std::function<void()> onTick)
{
    return std::make_unique<LoopTimer>(m_schedule, intervalMs, std::move(onTick));
}
