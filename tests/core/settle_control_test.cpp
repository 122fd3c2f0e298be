// The settle control on its own: its timers driven through the rows of
// their state table, and through changes that keep coming, on a clock of
// the test's own.

#include "shell/settle_control.h"

#include "core/clocked_timers.h"
#include "shell/watch_timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

using core_test::ClockedTimers;
using Ms = ClockedTimers::Ms;

class SettleControlTest : public ::testing::Test
{
protected:
    bool Settling() const { return m_settle.settleTimer().isActive(); }
    bool Confirming() const { return m_settle.confirmTimer().isActive(); }

    ClockedTimers m_timers;
    bool m_copyRunning = false;
    // When the changes the watcher saw are quiet; nothing: none seen.
    std::optional<Ms> m_quietAt;
    int m_requests = 0;
    std::vector<int> m_requestTimes;
    SettleControl m_settle{m_timers,
                           {.copyRunInProgress = [this] { return m_copyRunning; },
                            .copyRequested =
                                [this] {
                                    ++m_requests;
                                    m_requestTimes.push_back(int(m_timers.elapsed().count()));
                                },
                            .quietIn =
                                [this] {
                                    return std::chrono::steady_clock::duration(
                                        m_quietAt ? *m_quietAt - m_timers.elapsed() : Ms(0));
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
    ASSERT_TRUE(m_timers.fireNext());
    ASSERT_EQ(m_timers.elapsed(), Ms(750));
    m_copyRunning = false;
    ASSERT_FALSE(m_settle.changedSinceSettle());
    m_timers.advanceTo(Ms(900));
    m_settle.onChange();
    EXPECT_TRUE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_EQ(m_timers.dueOf(m_settle.settleTimer()), Ms(1500))
        << "a restart would begin a new period";
}

TEST_F(SettleControlTest, TickDuringACopyRunKeepsSettling)
{
    m_settle.onChange();
    m_copyRunning = true;
    ASSERT_TRUE(m_timers.fireNext());
    EXPECT_FALSE(m_settle.changedSinceSettle());
    EXPECT_TRUE(Settling());
    EXPECT_EQ(m_timers.dueOf(m_settle.settleTimer()), Ms(1500)) << "it ticks on in its rhythm";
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

// The confirmed run's files are to be quiet: it waits until the changes the
// watcher saw are (at most a settle period more), and what comes meanwhile
// does not put it off.
TEST_F(SettleControlTest, AConfirmedRunWaitsUntilTheWatchersChangesAreQuiet)
{
    const struct {
        const char* what;
        std::optional<Ms> quietAt;
        int requestAtMs;
    } cases[] = {
        {"none seen", std::nullopt, 1250},
        {"quiet already", Ms(900), 1250},
        {"quiet at the confirming tick", Ms(1250), 1250},
        {"a change 300 ms after the first", Ms(1550), 1550},
        {"a change just before the settle tick", Ms(1999), 1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_settle.stop();
        m_requestTimes.clear();
        const Ms from = m_timers.elapsed();
        m_quietAt = c.quietAt ? std::optional<Ms>(from + *c.quietAt) : std::nullopt;
        m_settle.onChange();
        m_timers.advanceTo(from + Ms(1250));
        EXPECT_EQ(m_settle.quietWaitTimer().isActive(), c.requestAtMs > 1250);
        m_timers.advanceTo(from + Ms(2500));
        ASSERT_EQ(m_requestTimes.size(), 1u);
        EXPECT_EQ(m_requestTimes.front() - int(from.count()), c.requestAtMs);
        EXPECT_FALSE(m_timers.anyActive());
    }

    // During the wait: a change and ready held files start no other run,
    // and a copy run in progress at its end hands over to the settle timer.
    m_settle.stop();
    m_requestTimes.clear();
    const Ms from = m_timers.elapsed();
    m_quietAt = from + Ms(1700);
    m_settle.onChange();
    m_timers.advanceTo(from + Ms(1400));
    m_settle.onChange();
    m_settle.onHeldFilesReady();
    m_timers.advanceTo(from + Ms(1700));
    EXPECT_EQ(m_requestTimes, (std::vector<int>{int((from + Ms(1700)).count())}));
    EXPECT_FALSE(m_timers.anyActive());
    const Ms again = m_timers.elapsed();
    m_quietAt = again + Ms(1600);
    m_settle.onChange();
    m_timers.advanceTo(again + Ms(1250));
    ASSERT_TRUE(m_settle.quietWaitTimer().isActive());
    m_copyRunning = true;
    m_timers.advanceTo(again + Ms(1600));
    EXPECT_EQ(m_requestTimes.size(), 1u);
    EXPECT_TRUE(Settling());
    m_copyRunning = false;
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
        m_requestTimes.clear();
        const Ms from = m_timers.elapsed();
        std::vector<Ms> changes;
        for (const Changes& burst : c.changes)
            for (int at = burst.fromMs; at <= burst.toMs; at += kChangeGapMs)
                changes.push_back(from + Ms(at));
        std::sort(changes.begin(), changes.end());
        auto nextChange = changes.begin();
        bool stopped = c.stopAtMs < 0;
        const Ms stopAt = from + Ms(c.stopAtMs);
        for (;;) {
            Ms next = Ms::max();
            if (nextChange != changes.end())
                next = *nextChange;
            if (!stopped)
                next = std::min(next, stopAt);
            if (const std::optional<Ms> due = m_timers.nextDue())
                next = std::min(next, *due);
            if (next > from + Ms(c.untilMs))
                break;
            // A change or the stop comes before a timer due at the same moment.
            m_timers.advanceUntil(next);
            const int at = int((next - from).count());
            m_copyRunning = at >= c.runFromMs && at < c.runToMs;
            if (nextChange != changes.end() && *nextChange == next) {
                ++nextChange;
                m_settle.onChange();
            } else if (!stopped && stopAt == next) {
                stopped = true;
                m_settle.stop();
            } else {
                m_timers.fireNext();
            }
        }
        std::vector<int> requests;
        for (const int at : m_requestTimes)
            requests.push_back(at - int(from.count()));
        return requests;
    }
};

TEST_F(KeptBusyTest, ChangesThatNeverSettleStillGetARunWithinTheLongestWait)
{
    ASSERT_EQ(watch_timing::kLongestWait, std::chrono::seconds(10));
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
