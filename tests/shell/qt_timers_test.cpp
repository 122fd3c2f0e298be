// The timers the Qt edition gives the settle control: precise, repeating,
// with the intervals asked for, and ticking through Qt's event loop.

#include "shell/qt/qt_timers.h"
#include "shell/settle_control.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

TEST(QtTimersTest, SettleTimersArePreciseAndRepeating)
{
    QtTimerSource timers;
    SettleControl settle(timers, {});
    for (const Timer* timer :
         {&settle.settleTimer(), &settle.confirmTimer(), &settle.longestWaitTimer()}) {
        const QTimer& qt = static_cast<const QtTimer*>(timer)->qtTimer();
        SCOPED_TRACE(qt.interval());
        EXPECT_EQ(qt.interval(), timer->intervalMs());
        EXPECT_FALSE(qt.isSingleShot());
        EXPECT_EQ(qt.timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(timer->isActive());
    }
}

TEST(QtTimersTest, ATimerTicksUntilStopped)
{
    QtTimerSource timers;
    int ticks = 0;
    std::unique_ptr<Timer> timer = timers.makeTimer(10, [&] { ++ticks; });
    timer->start();
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 3; }, 5000));
    timer->stop();
    EXPECT_FALSE(timer->isActive());
}

TEST(QtTimersTest, AOneShotTimerCallsOnceAndIsOffAgain)
{
    QtTimerSource timers;
    int calls = 0;
    std::unique_ptr<OneShotTimer> timer = timers.makeOneShot([&] { ++calls; });
    EXPECT_FALSE(timer->isActive());
    timer->startIn(std::chrono::milliseconds(10));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(static_cast<const QtOneShotTimer&>(*timer).qtTimer().timerType(), Qt::PreciseTimer);
    ASSERT_TRUE(WaitUntil([&] { return calls >= 1; }, 5000));
    EXPECT_FALSE(timer->isActive());
    // Started again before it is due: it calls at the new time, once.
    timer->startIn(std::chrono::milliseconds(5000));
    timer->startIn(std::chrono::milliseconds(10));
    ASSERT_TRUE(WaitUntil([&] { return calls >= 2; }, 5000));
    EXPECT_FALSE(WaitUntil([&] { return calls >= 3; }, 100));
}
