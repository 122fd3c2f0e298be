// The settle control on its own: its timers driven through the rows of
// their state table, and through changes that keep coming, on a clock of
// the test's own.

#include "shell/settle_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace
{

// Timers on the test's clock: each knows when its running period began, so
// a tick is due exactly where that period ends.
class TestTimers : public TimerSource
{
public:
    class TestTimer : public Timer
    {
    public:
        TestTimer(const int& now, int intervalMs, std::function<void()> onTick)
            : m_now(now), m_interval(intervalMs), m_onTick(std::move(onTick))
        {
        }
        void start() override
        {
            m_periodFrom = m_now;
            ++m_starts;
        }
        void stop() override { m_periodFrom.reset(); }
        bool isActive() const override { return m_periodFrom.has_value(); }
        int intervalMs() const override { return m_interval; }

        std::optional<int> dueAtMs() const
        {
            return m_periodFrom ? std::optional<int>(*m_periodFrom + m_interval) : std::nullopt;
        }
        // The tick at its due time: a timer still on goes on in its rhythm.
        void tick()
        {
            const int due = *dueAtMs();
            m_onTick();
            if (m_periodFrom && *m_periodFrom + m_interval == due)
                m_periodFrom = due;
        }
        int starts() const { return m_starts; }

    private:
        const int& m_now;
        int m_interval;
        std::function<void()> m_onTick;
        std::optional<int> m_periodFrom;
        int m_starts = 0;
    };

    std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) override
    {
        return std::make_unique<TestTimer>(now, intervalMs, std::move(onTick));
    }

    int now = 0;
};

class SettleControlTest : public ::testing::Test
{
protected:
    static const TestTimers::TestTimer& Of(const Timer& timer)
    {
        return static_cast<const TestTimers::TestTimer&>(timer);
    }
    bool Settling() const { return m_settle.settleTimer().isActive(); }
    bool Confirming() const { return m_settle.confirmTimer().isActive(); }

    TestTimers m_timers;
    bool m_copyRunning = false;
    int m_requests = 0;
    std::vector<int> m_requestTimes;
    SettleControl m_settle{m_timers,
                           {.copyRunInProgress = [this] { return m_copyRunning; },
                            .copyRequested =
                                [this] {
                                    ++m_requests;
                                    m_requestTimes.push_back(m_timers.now);
                                }}};
};

TEST_F(SettleControlTest, TimersStartOffWithTheirPeriods)
{
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_FALSE(m_settle.longestWaitTimer().isActive());
    EXPECT_EQ(m_settle.settleTimer().intervalMs(), 750);
    EXPECT_EQ(m_settle.confirmTimer().intervalMs(), 500);
    EXPECT_EQ(m_settle.longestWaitTimer().intervalMs(), 10000);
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
    // A tick during a copy run clears the change and keeps settling.
    m_copyRunning = true;
    m_settle.onSettleTick();
    m_copyRunning = false;
    ASSERT_FALSE(m_settle.changedSinceSettle());
    m_settle.onChange();
    EXPECT_TRUE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_EQ(Of(m_settle.settleTimer()).starts(), 1) << "a restart would begin a new period";
}

TEST_F(SettleControlTest, TickDuringACopyRunKeepsSettling)
{
    m_settle.onChange();
    m_copyRunning = true;
    m_settle.onSettleTick();
    EXPECT_FALSE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_EQ(Of(m_settle.settleTimer()).starts(), 1);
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

TEST_F(SettleControlTest, ChangeWhileConfirmingSendsTheWaitBackToSettling)
{
    m_settle.onChange();
    m_settle.onSettleTick();
    ASSERT_TRUE(Confirming());
    m_settle.onChange();
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Settling());
    EXPECT_EQ(m_requests, 0);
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

// Changes that keep coming, played on the test's clock: every timer ticks at
// the moments its interval gives, counted from when the control switched it
// on.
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
        m_timers.now = 0;
        m_requestTimes.clear();
        std::vector<int> changes;
        for (const Changes& burst : c.changes)
            for (int at = burst.fromMs; at <= burst.toMs; at += kChangeGapMs)
                changes.push_back(at);
        std::sort(changes.begin(), changes.end());
        auto nextChange = changes.begin();
        bool stopped = c.stopAtMs < 0;
        auto timer = [](const Timer& t) -> TestTimers::TestTimer& {
            return const_cast<TestTimers::TestTimer&>(Of(t));
        };
        TestTimers::TestTimer* timers[] = {&timer(m_settle.settleTimer()),
                                           &timer(m_settle.confirmTimer()),
                                           &timer(m_settle.longestWaitTimer())};
        for (;;) {
            int next = INT_MAX;
            if (nextChange != changes.end())
                next = *nextChange;
            if (!stopped)
                next = std::min(next, c.stopAtMs);
            for (const TestTimers::TestTimer* t : timers)
                if (t->dueAtMs())
                    next = std::min(next, *t->dueAtMs());
            if (next > c.untilMs)
                break;
            m_timers.now = next;
            m_copyRunning = next >= c.runFromMs && next < c.runToMs;
            if (nextChange != changes.end() && *nextChange == next) {
                ++nextChange;
                m_settle.onChange();
            } else if (!stopped && c.stopAtMs == next) {
                stopped = true;
                m_settle.stop();
            } else {
                for (TestTimers::TestTimer* t : timers) {
                    if (t->dueAtMs() == next) {
                        t->tick();
                        break;
                    }
                }
            }
        }
        return m_requestTimes;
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
