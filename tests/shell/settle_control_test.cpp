// The settle control on its own: its timers driven through the rows of
// their state table that need no copy run.

#include "shell/settle_control.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace
{

class SettleControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&m_settle, &SettleControl::copyRequested, [this] { ++m_requests; });
    }
    bool Settling() const { return m_settle.settleTimer().isActive(); }
    bool Confirming() const { return m_settle.confirmTimer().isActive(); }
    // Lets at least ms of the settle timer's running period pass without
    // serving events, so that it cannot tick meanwhile. A timer started
    // again gets its old id back, so only the time left tells a kept period
    // from a new.
    void LetSettlePeriodRun(int ms) const
    {
        const QTimer& settle = m_settle.settleTimer();
        const int until = settle.interval() - ms;
        QElapsedTimer clock;
        clock.start();
        while (settle.remainingTime() > until && clock.elapsed() < 5000)
            std::this_thread::yield();
        ASSERT_LE(settle.remainingTime(), until);
    }
    bool KeptItsPeriod() const
    {
        return m_settle.settleTimer().remainingTime() < m_settle.settleTimer().interval() - 100;
    }

    bool m_copyRunning = false;
    int m_requests = 0;
    SettleControl m_settle{[this] { return m_copyRunning; }};
};

TEST_F(SettleControlTest, TimersStartOffWithTheirPeriods)
{
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_EQ(m_settle.settleTimer().interval(), 750);
    EXPECT_EQ(m_settle.confirmTimer().interval(), 500);
    for (const QTimer* timer : {&m_settle.settleTimer(), &m_settle.confirmTimer()}) {
        SCOPED_TRACE(timer->interval());
        EXPECT_FALSE(timer->isSingleShot());
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    }
}

TEST_F(SettleControlTest, IdleChangeStartsSettling)
{
    m_settle.onChange();
    EXPECT_TRUE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_FALSE(Confirming());
}

TEST_F(SettleControlTest, ChangeWhileSettlingKeepsTheRhythm)
{
    m_settle.onChange();
    LetSettlePeriodRun(200);
    // A tick during a copy run clears the change and keeps settling.
    m_copyRunning = true;
    m_settle.onSettleTick();
    m_copyRunning = false;
    ASSERT_FALSE(m_settle.changedSinceSettle());
    m_settle.onChange();
    EXPECT_TRUE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_TRUE(KeptItsPeriod()) << "a restart would begin a new period";
}

TEST_F(SettleControlTest, TickDuringACopyRunKeepsSettling)
{
    m_settle.onChange();
    LetSettlePeriodRun(200);
    m_copyRunning = true;
    m_settle.onSettleTick();
    EXPECT_FALSE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_TRUE(KeptItsPeriod());
    EXPECT_FALSE(Confirming());
    // Once the run is over the next tick hands over.
    m_copyRunning = false;
    m_settle.onSettleTick();
    EXPECT_FALSE(Settling());
    EXPECT_TRUE(Confirming());
    EXPECT_EQ(m_requests, 0);
}

TEST_F(SettleControlTest, QuietConfirmingTickAsksForOneRun)
{
    m_settle.onChange();
    m_settle.onSettleTick();
    EXPECT_EQ(m_requests, 0);
    m_settle.onConfirmTick();
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_EQ(m_requests, 1);
}

TEST_F(SettleControlTest, StopLeavesNothingPending)
{
    m_settle.onChange();
    m_settle.stop();
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
}

} // namespace
