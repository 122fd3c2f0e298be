#include "shell/settle_control.h"

#include "shell/watch_timing.h"

namespace
{

int millisecondsOf(std::chrono::milliseconds period)
{
    return int(period.count());
}

} // namespace

SettleControl::SettleControl(TimerSource& timers, Calls calls)
    : m_calls(std::move(calls)),
      m_settle(timers.makeTimer(millisecondsOf(watch_timing::kSettle), [this] { onSettleTick(); })),
      m_confirm(
          timers.makeTimer(millisecondsOf(watch_timing::kConfirm), [this] { onConfirmTick(); })),
      m_longestWait(timers.makeTimer(millisecondsOf(watch_timing::kLongestWait),
                                     [this] { onLongestWaitTick(); })),
      m_quietWait(timers.makeOneShot([this] { onQuietWaitEnd(); }))
{
}

bool SettleControl::copyRunInProgress() const
{
    return m_calls.copyRunInProgress && m_calls.copyRunInProgress();
}

void SettleControl::onChange()
{
    m_changed = true;
    m_confirm->stop();
    // Only the change that begins a wait starts its bound; the wait lasts
    // until a run is asked for or stop().
    if (!m_longestWait->isActive() && !m_overdue)
        m_longestWait->start();
    // Switching an active timer on again would begin a new period: the
    // settle timer keeps its rhythm.
    if (!m_settle->isActive())
        m_settle->start();
}

void SettleControl::onSettleTick()
{
    m_changed = false;
    if (copyRunInProgress())
        return; // tick again until the run is over
    if (m_overdue) {
        requestRun();
        return;
    }
    m_settle->stop();
    m_confirm->start();
}

void SettleControl::onConfirmTick()
{
    if (m_changed) {
        m_confirm->stop();
        return;
    }
    // The run's files are to be quiet: it waits until the changes are.
    const auto left =
        m_calls.quietIn ? m_calls.quietIn() : std::chrono::steady_clock::duration::zero();
    if (left > std::chrono::steady_clock::duration::zero()) {
        m_confirm->stop();
        m_quietWait->startIn(std::chrono::ceil<std::chrono::milliseconds>(left));
        return;
    }
    requestRun();
}

void SettleControl::onQuietWaitEnd()
{
    if (copyRunInProgress()) {
        onChange(); // not during a run: the settle timer asks after it
        return;
    }
    requestRun();
}

void SettleControl::onLongestWaitTick()
{
    m_longestWait->stop();
    if (copyRunInProgress()) {
        // A run during a run is not to be had; the settle timer, which
        // ticks on while the run lasts, asks once it is over. (While
        // confirming, the confirm tick comes first anyway.)
        m_overdue = true;
        return;
    }
    requestRun();
}

void SettleControl::onHeldFilesReady()
{
    if (m_settle->isActive() || m_confirm->isActive() || m_quietWait->isActive() || m_overdue)
        return;
    if (copyRunInProgress()) {
        onChange();
        return;
    }
    requestRun();
}

void SettleControl::requestRun()
{
    stop();
    if (m_calls.copyRequested)
        m_calls.copyRequested();
}

void SettleControl::stop()
{
    m_settle->stop();
    m_confirm->stop();
    m_longestWait->stop();
    m_quietWait->stop();
    m_overdue = false;
}
