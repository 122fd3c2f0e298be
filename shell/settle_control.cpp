#include "shell/settle_control.h"

SettleControl::SettleControl(std::function<bool()> copyRunInProgress, QObject* parent)
    : QObject(parent), m_copyRunInProgress(std::move(copyRunInProgress))
{
    // The settle windows are measured in whole periods: keep them exact.
    for (QTimer* timer : {&m_settle, &m_confirm})
        timer->setTimerType(Qt::PreciseTimer);
    m_settle.setInterval(kSettleMs);
    m_confirm.setInterval(kConfirmMs);
    connect(&m_settle, &QTimer::timeout, this, &SettleControl::onSettleTick);
    connect(&m_confirm, &QTimer::timeout, this, &SettleControl::onConfirmTick);
}

void SettleControl::onChange()
{
    m_changed = true;
    m_confirm.stop();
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
    m_settle.stop();
    m_confirm.start();
}

void SettleControl::onConfirmTick()
{
    if (m_changed) {
        m_confirm.stop();
        return;
    }
    stop();
    emit copyRequested();
}

void SettleControl::stop()
{
    m_settle.stop();
    m_confirm.stop();
}
