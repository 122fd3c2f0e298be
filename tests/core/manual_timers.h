#pragma once

// Timers that tick only when the test says so: the controller's progress
// timer, driven by hand while a copy run works on its thread.

#include "platform/timer.h"

#include <functional>
#include <memory>
#include <vector>

namespace core_test
{

class ManualTimers final : public TimerSource
{
public:
    class ManualTimer final : public Timer
    {
    public:
        ManualTimer(int intervalMs, std::function<void()> onTick)
            : m_intervalMs(intervalMs), m_onTick(std::move(onTick))
        {
        }
        void start() override { m_active = true; }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        int intervalMs() const override { return m_intervalMs; }
        void tick()
        {
            if (m_active)
                m_onTick();
        }

    private:
        int m_intervalMs;
        std::function<void()> m_onTick;
        bool m_active = false;
    };

    std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) override
    {
        auto timer = std::make_unique<ManualTimer>(intervalMs, std::move(onTick));
        m_timers.push_back(timer.get());
        return timer;
    }
    // One tick of every timer that is on.
    void tickAll()
    {
        for (ManualTimer* timer : m_timers)
            timer->tick();
    }
    bool anyActive() const
    {
        for (const ManualTimer* timer : m_timers) {
            if (timer->isActive())
                return true;
        }
        return false;
    }

private:
    // The controller owns its timers and outlives no test.
    std::vector<ManualTimer*> m_timers;
};

} // namespace core_test
