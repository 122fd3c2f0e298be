#pragma once

// Timers on the test's own clock: each knows when it is due, and the clock
// moves only when the test says so. Repeating timers keep the rhythm of
// their start; a one-shot timer is off once it has called.

#include "platform/timer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core_test
{

class ClockedTimers final : public TimerSource
{
public:
    using Ms = std::chrono::milliseconds;

    std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) override
    {
        return std::make_unique<Repeating>(*this, intervalMs, std::move(onTick));
    }
    std::unique_ptr<OneShotTimer> makeOneShot(std::function<void()> onFire) override
    {
        return std::make_unique<OneShot>(*this, std::move(onFire));
    }

    // The time since the clock began.
    Ms elapsed() const { return m_now; }
    std::chrono::steady_clock::time_point now() const override
    {
        return std::chrono::steady_clock::time_point(m_now);
    }
    // When the earliest timer that is on is due; nothing when none is on.
    std::optional<Ms> nextDue() const
    {
        std::optional<Ms> earliest;
        for (const Entry* entry : m_entries) {
            if (entry->due && (!earliest || *entry->due < *earliest))
                earliest = entry->due;
        }
        return earliest;
    }
    // When timer is due; nothing when it is off.
    std::optional<Ms> dueOf(const Timer& timer) const { return find(&timer)->due; }
    std::optional<Ms> dueOf(const OneShotTimer& timer) const { return find(&timer)->due; }
    bool anyActive() const { return nextDue().has_value(); }

    // Moves the clock to the earliest due timer and makes it call; false
    // when no timer is on.
    bool fireNext()
    {
        Entry* next = nullptr;
        for (Entry* entry : m_entries) {
            if (entry->due && (!next || *entry->due < *next->due))
                next = entry;
        }
        if (!next)
            return false;
        m_now = std::max(m_now, *next->due);
        next->fire();
        return true;
    }
    // Makes every timer due before at call, earliest first, then puts the
    // clock at at: what is due at at itself calls at the next fireNext().
    void advanceUntil(Ms at)
    {
        while (nextDue() && *nextDue() < at)
            fireNext();
        m_now = std::max(m_now, at);
    }
    // As advanceUntil, and what is due at at calls too.
    void advanceTo(Ms at)
    {
        while (nextDue() && *nextDue() <= at)
            fireNext();
        m_now = std::max(m_now, at);
    }

private:
    struct Entry {
        explicit Entry(ClockedTimers& owner, const void* key, std::function<void()> call)
            : timers(owner), self(key), onCall(std::move(call))
        {
            timers.m_entries.push_back(this);
        }
        ~Entry() { std::erase(timers.m_entries, this); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        void fire()
        {
            ClockedTimers& owner = timers;
            const Ms dueThen = *due;
            const Ms period = interval;
            if (period.count() == 0)
                due.reset();
            // A copy: the call may destroy the timer.
            const std::function<void()> call = onCall;
            call();
            if (period.count() == 0 || std::find(owner.m_entries.begin(), owner.m_entries.end(),
                                                 this) == owner.m_entries.end())
                return;
            // Left on and not restarted by its own call: the next period.
            if (due && *due == dueThen)
                *due = dueThen + period;
        }

        ClockedTimers& timers;
        const void* self;
        std::function<void()> onCall;
        Ms interval{0}; // 0: one-shot
        std::optional<Ms> due;
    };

    class Repeating final : public Timer
    {
    public:
        Repeating(ClockedTimers& timers, int intervalMs, std::function<void()> onTick)
            : m_entry(timers, this, std::move(onTick))
        {
            m_entry.interval = Ms(intervalMs);
        }
        void start() override { m_entry.due = m_entry.timers.m_now + m_entry.interval; }
        void stop() override { m_entry.due.reset(); }
        bool isActive() const override { return m_entry.due.has_value(); }
        int intervalMs() const override { return int(m_entry.interval.count()); }

    private:
        Entry m_entry;
    };

    class OneShot final : public OneShotTimer
    {
    public:
        OneShot(ClockedTimers& timers, std::function<void()> onFire)
            : m_entry(timers, this, std::move(onFire))
        {
        }
        void startIn(Ms delay) override
        {
            m_entry.due = m_entry.timers.m_now + std::max(delay, Ms(0));
        }
        void stop() override { m_entry.due.reset(); }
        bool isActive() const override { return m_entry.due.has_value(); }

    private:
        Entry m_entry;
    };

    const Entry* find(const void* timer) const
    {
        for (const Entry* entry : m_entries) {
            if (entry->self == timer)
                return entry;
        }
        return nullptr;
    }

    Ms m_now{0};
    std::vector<Entry*> m_entries;
};

} // namespace core_test
