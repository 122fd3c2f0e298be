#pragma once

#include "platform/timer.h"

#include <chrono>
#include <functional>
#include <memory>

// Waits until the changes the directory watcher reports have settled, then
// asks for one copy run. Two timers do it: the settle timer (750 ms) ticks
// until no copy run is in progress and then hands over to the confirm timer
// (500 ms), which asks for the run only when no change came during its half
// second; a change during that half second sends the wait back to the settle
// timer. A file moves only once it has been quiet for watch_timing::kQuiet
// (1.25 s), so the confirmed run waits until the changes the watcher saw
// are that old (at most the settle period more): a batch whose files came
// in a few moments apart moves in one run, instead of a run for the first
// and another for the rest. A change during that wait does not put the run
// off; the run leaves its file for the next. So a run is asked for between
// 0.5 s and 1.25 s after the last change.
//
// Changes that keep coming less than 0.5 s apart never let the confirm timer
// ask, and would keep every file in place for as long as they last. So the
// change that begins a wait also starts a third timer: when the wait has
// lasted watch_timing::kLongestWait, a run is asked for anyway, or, while a copy run is
// in progress, at the first settle tick after it. Every request ends the
// wait; the next change begins a new one.
//
// The timers are independent of the watcher: stopping the watcher leaves a
// pending run in place.
class SettleControl
{
public:
    struct Calls {
        // Whether a copy run is under way: the settle timer does not hand
        // over while it is, and an overdue run waits for it.
        std::function<bool()> copyRunInProgress;
        // The changes have settled, or waited too long: one copy run is due.
        std::function<void()> copyRequested;
        // How long until every change the watcher saw has been quiet for
        // the quiet time (zero or less: it has); none: no wait.
        std::function<std::chrono::steady_clock::duration()> quietIn;
    };
    SettleControl(TimerSource& timers, Calls calls);
    SettleControl(const SettleControl&) = delete;
    SettleControl& operator=(const SettleControl&) = delete;

    // A change was reported since the settle timer's last tick.
    bool changedSinceSettle() const { return m_changed; }
    const Timer& settleTimer() const { return *m_settle; }
    const Timer& confirmTimer() const { return *m_confirm; }
    const Timer& longestWaitTimer() const { return *m_longestWait; }
    // On while a confirmed run waits for the changes to be quiet.
    const OneShotTimer& quietWaitTimer() const { return *m_quietWait; }
    // The wait reached its bound during a copy run: the next settle tick
    // after the run asks for the run.
    bool runOverdue() const { return m_overdue; }

    // The watcher reported a change.
    void onChange();
    // The timers' ticks; the timers call them, tests drive them in order.
    void onSettleTick();
    void onConfirmTick();
    void onLongestWaitTick();
    void onQuietWaitEnd();
    // Files that a run left for later are ready now: they changed before
    // that run, so they have settled already and a run is asked for at
    // once, unless a wait is under way (its run takes them) or a copy run
    // is in progress (a wait begins, as for a change).
    void onHeldFilesReady();
    // Every timer off: nothing is pending any more.
    void stop();

private:
    bool copyRunInProgress() const;
    // Ends the wait and asks for the run.
    void requestRun();

    Calls m_calls;
    std::unique_ptr<Timer> m_settle;
    std::unique_ptr<Timer> m_confirm;
    std::unique_ptr<Timer> m_longestWait;
    std::unique_ptr<OneShotTimer> m_quietWait;
    bool m_changed = false;
    bool m_overdue = false;
};
