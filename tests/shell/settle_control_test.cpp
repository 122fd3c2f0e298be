// The settle control on its own: its timers driven through the rows of
// their state table, and through changes that keep coming, on a clock of
// the test's own.

#include "shell/qt/settle_control.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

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
    EXPECT_FALSE(m_settle.longestWaitTimer().isActive());
    EXPECT_EQ(m_settle.longestWaitTimer().interval(), 10000);
    for (const QTimer* timer :
         {&m_settle.settleTimer(), &m_settle.confirmTimer(), &m_settle.longestWaitTimer()}) {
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
    EXPECT_TRUE(m_settle.longestWaitTimer().isActive()) << "the change began a wait";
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

TEST_F(SettleControlTest, HeldFilesThatAreReadyAskForARunUnlessOneIsComing)
{
    // Idle: the files settled before the run that left them; no new wait.
    m_settle.onHeldFilesReady();
    EXPECT_EQ(m_requests, 1);
    EXPECT_FALSE(Settling());
    // A wait under way brings its own run.
    m_settle.onChange();
    m_settle.onHeldFilesReady();
    EXPECT_EQ(m_requests, 1);
    EXPECT_TRUE(Settling());
    m_settle.stop();
    // A copy run in progress: a wait begins, as for a change.
    m_copyRunning = true;
    m_settle.onHeldFilesReady();
    EXPECT_EQ(m_requests, 1);
    EXPECT_TRUE(Settling());
}

TEST_F(SettleControlTest, StopLeavesNothingPending)
{
    m_settle.onChange();
    m_settle.stop();
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_FALSE(m_settle.longestWaitTimer().isActive());
}

// Changes that keep coming, played on the test's own clock: every timer of
// the control ticks at the moments its interval gives, counted from when the
// control switched it on, with nothing left to the event loop. So twenty
// seconds of changes take a fraction of one, and a tick lands exactly where
// its period ends.
class KeptBusyTest : public SettleControlTest
{
protected:
    // A change every kChangeGapMs from fromMs up to toMs.
    struct Changes {
        int fromMs;
        int toMs;
    };
    struct Case {
        const char* what;
        std::vector<Changes> changes;
        // A copy run is in progress from runFromMs up to (not including)
        // runToMs.
        int runFromMs = -1;
        int runToMs = -1;
        int stopAtMs = -1;
        int untilMs = 0;
        std::vector<int> requestsAtMs;
    };
    static constexpr int kChangeGapMs = 300; // below the confirm timer's 500 ms

    // Plays the case; returns the moments at which a run was asked for.
    std::vector<int> Play(const Case& c)
    {
        std::vector<int> requests;
        int now = 0;
        const QMetaObject::Connection recorder = QObject::connect(
            &m_settle, &SettleControl::copyRequested, [&] { requests.push_back(now); });

        // What comes from outside the control: changes, and stop().
        std::vector<int> changes;
        for (const Changes& burst : c.changes)
            for (int at = burst.fromMs; at <= burst.toMs; at += kChangeGapMs)
                changes.push_back(at);
        std::sort(changes.begin(), changes.end());
        auto nextChange = changes.begin();
        bool stopped = c.stopAtMs < 0;

        struct Ticking {
            const QTimer& timer;
            void (SettleControl::*tick)();
            std::optional<int> dueAtMs;
        };
        Ticking timers[] = {
            {m_settle.settleTimer(), &SettleControl::onSettleTick, {}},
            {m_settle.confirmTimer(), &SettleControl::onConfirmTick, {}},
            {m_settle.longestWaitTimer(), &SettleControl::onLongestWaitTick, {}},
        };
        // A timer switched on, or on again, begins its period now; one
        // switched off has nothing due. A timer started again gets its old
        // id back, so its time left tells: real time passes before each
        // event, and only a new period has more time left after it.
        int timeLeft[std::size(timers)];
        auto beforeEvent = [&] {
            QElapsedTimer clock;
            clock.start();
            while (clock.nsecsElapsed() < 2'000'000)
                std::this_thread::yield();
            for (size_t i = 0; i < std::size(timers); ++i)
                timeLeft[i] = timers[i].timer.remainingTime();
        };
        auto follow = [&] {
            for (size_t i = 0; i < std::size(timers); ++i) {
                Ticking& t = timers[i];
                if (!t.timer.isActive())
                    t.dueAtMs.reset();
                else if (!t.dueAtMs || t.timer.remainingTime() > timeLeft[i])
                    t.dueAtMs = now + t.timer.interval();
            }
        };

        for (;;) {
            int next = INT_MAX;
            if (nextChange != changes.end())
                next = *nextChange;
            if (!stopped)
                next = std::min(next, c.stopAtMs);
            for (const Ticking& t : timers)
                if (t.dueAtMs)
                    next = std::min(next, *t.dueAtMs);
            if (next > c.untilMs)
                break;
            now = next;
            beforeEvent();
            m_copyRunning = now >= c.runFromMs && now < c.runToMs;
            if (nextChange != changes.end() && *nextChange == now) {
                ++nextChange;
                m_settle.onChange();
            } else if (!stopped && c.stopAtMs == now) {
                stopped = true;
                m_settle.stop();
            } else {
                for (Ticking& t : timers) {
                    if (t.dueAtMs != now)
                        continue;
                    (m_settle.*t.tick)();
                    // A repeating timer still on goes on in its rhythm.
                    if (t.timer.isActive())
                        t.dueAtMs = now + t.timer.interval();
                    break;
                }
            }
            follow();
        }
        QObject::disconnect(recorder);
        return requests;
    }
};

TEST_F(KeptBusyTest, ChangesThatNeverSettleStillGetARunWithinTheLongestWait)
{
    ASSERT_EQ(SettleControl::kLongestWaitMs, 10000);
    const Case cases[] = {
        {.what = "steady changes: a run 10 s after the first, none earlier; then the usual "
                 "settle after the last",
         .changes = {{1000, 12400}},
         .untilMs = 14000,
         .requestsAtMs = {11000, 13350}},
        {.what = "a settled run before the bound ends the wait; the next change begins a new one",
         .changes = {{0, 3000}, {5000, 16000}},
         .untilMs = 16000,
         .requestsAtMs = {3950, 15000}},
        {.what = "a copy run in progress at the bound: the first settle tick after it asks",
         .changes = {{0, 13000}},
         .runFromMs = 9100,
         .runToMs = 11000,
         .untilMs = 13000,
         .requestsAtMs = {11250}},
        {.what = "stop() ends the wait; a change after it begins a new one",
         .changes = {{0, 6000}, {8000, 19000}},
         .stopAtMs = 6100,
         .untilMs = 19000,
         .requestsAtMs = {18000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_settle.stop();
        EXPECT_EQ(Play(c), c.requestsAtMs);
        EXPECT_FALSE(m_settle.runOverdue());
    }
}

} // namespace
