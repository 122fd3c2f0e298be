// The event loop's timers are precise: each tick comes in its own whole
// period counted from the start, however late the one before it was.
#include "shell/windows/event_loop.h"
#include "shell/windows/loop_timers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(LoopTimers, TickInWholePeriodsFromTheirStart)
{
    EventLoop loop;
    LoopTimerSource timers(loop.schedule());
    std::vector<Clock::time_point> ticks;
    constexpr int kPeriodMs = 50;
    constexpr std::size_t kTicks = 20;
    const std::unique_ptr<Timer> timer =
        timers.makeTimer(kPeriodMs, [&ticks] { ticks.push_back(Clock::now()); });
    EXPECT_FALSE(timer->isActive());
    const Clock::time_point start = Clock::now();
    timer->start();
    ASSERT_TRUE(timer->isActive());
    ASSERT_TRUE(loop.runUntil([&ticks] { return ticks.size() >= kTicks; }, 30s));
    timer->stop();
    // A timer whose every wait stretched by the system clock's 10 to 16 ms
    // would be a whole period late well before its twentieth tick.
    for (std::size_t n = 0; n < kTicks; ++n) {
        const auto due = start + std::chrono::milliseconds(kPeriodMs * int(n + 1));
        EXPECT_GE(ticks[n], due) << "tick " << n + 1 << " came early";
        EXPECT_LT(ticks[n], due + std::chrono::milliseconds(kPeriodMs))
            << "tick " << n + 1 << " came a period late";
    }
}

TEST(LoopTimers, ARestartInAnotherTimersTickBeginsANewPeriod)
{
    EventLoop loop;
    LoopTimerSource timers(loop.schedule());
    int slowTicks = 0;
    int fastTicks = 0;
    int slowTicksWhileRestarted = -1;
    const std::unique_ptr<Timer> slow = timers.makeTimer(30, [&slowTicks] { ++slowTicks; });
    std::unique_ptr<Timer> fast;
    fast = timers.makeTimer(10, [&] {
        // Each restart puts the slow timer's tick a whole period off, and
        // ticks due together come earliest first: it never ticks meanwhile.
        slow->start();
        if (++fastTicks == 5) {
            fast->stop();
            slowTicksWhileRestarted = slowTicks;
        }
    });
    slow->start();
    fast->start();
    ASSERT_TRUE(loop.runUntil([&] { return slowTicks >= 1; }, 10s));
    EXPECT_EQ(fastTicks, 5);
    EXPECT_EQ(slowTicksWhileRestarted, 0);
    EXPECT_TRUE(slow->isActive());
    EXPECT_FALSE(fast->isActive());
    EXPECT_EQ(slow->intervalMs(), 30);
}

TEST(LoopTimers, AOneShotTimerCallsOnceAtItsTime)
{
    EventLoop loop;
    LoopTimerSource timers(loop.schedule());
    std::vector<Clock::time_point> calls;
    const std::unique_ptr<OneShotTimer> timer =
        timers.makeOneShot([&calls] { calls.push_back(Clock::now()); });
    EXPECT_FALSE(timer->isActive());
    const Clock::time_point start = Clock::now();
    // Started again before it is due: it calls at the new time.
    timer->startIn(5s);
    timer->startIn(30ms);
    ASSERT_TRUE(timer->isActive());
    ASSERT_TRUE(loop.runUntil([&calls] { return !calls.empty(); }, 10s));
    EXPECT_GE(calls.front(), start + 30ms);
    EXPECT_FALSE(timer->isActive());
    // Off once it has called: nothing more comes.
    int laterTicks = 0;
    const std::unique_ptr<Timer> counter = timers.makeTimer(100, [&laterTicks] { ++laterTicks; });
    counter->start();
    ASSERT_TRUE(loop.runUntil([&laterTicks] { return laterTicks >= 2; }, 10s));
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
