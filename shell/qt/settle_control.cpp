#include "shell/qt/settle_control.h"

SettleControl::SettleControl(std::function<bool()> copyRunInProgress, QObject* parent)
    : QObject(parent), m_copyRunInProgress(std::move(copyRunInProgress))
{
    // The settle windows are measured in whole periods, and the longest wait
    // is a promise: keep them exact.
    for (QTimer* timer : {&m_settle, &m_confirm, &m_longestWait})
        timer->setTimerType(Qt::PreciseTimer);
    m_settle.setInterval(kSettleMs);
    m_confirm.setInterval(kConfirmMs);
    m_longestWait.setInterval(kLongestWaitMs);
    connect(&m_settle, &QTimer::timeout, this, &SettleControl::onSettleTick);
    connect(&m_confirm, &QTimer::timeout, this, &SettleControl::onConfirmTick);
    connect(&m_longestWait, &QTimer::timeout, this, &SettleControl::onLongestWaitTick);
}

void SettleControl::onChange()
{
    m_changed = true;
    m_confirm.stop();
    // Only the change that begins a wait starts its bound; the wait lasts
    // until a run is asked for or stop().
    if (!m_longestWait.isActive() && !m_overdue)
        m_longestWait.start();
    // Switching an active timer on again keeps its rhythm; QTimer::start
    // would begin a new period.
    if (!m_settle.isActive())
        m_settle.start();
}

void SettleControl::onSettleTick()
{
    m_changed = false;
    if (m_copyRunInProgress && m_copyRunInProgress())
        return; // tick again until the run is over
    if (m_overdue) {
        requestRun();
        return;
    }
    m_settle.stop();
    m_confirm.start();
}

void SettleControl::onConfirmTick()
{
    if (m_changed) {
        m_confirm.stop();
        return;
    }
    requestRun();
}

void SettleControl::onLongestWaitTick()
{
    m_longestWait.stop();
    if (m_copyRunInProgress && m_copyRunInProgress()) {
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
    if (m_settle.isActive() || m_confirm.isActive() || m_overdue)
        return;
    if (m_copyRunInProgress && m_copyRunInProgress()) {
        onChange();
        return;
    }
    requestRun();
}

void SettleControl::requestRun()
{
    stop();
    emit copyRequested();
}

void SettleControl::stop()
{
    m_settle.stop();
    m_confirm.stop();
    m_longestWait.stop();
    m_overdue = false;
}
