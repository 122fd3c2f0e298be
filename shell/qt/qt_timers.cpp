/*
 * Puts QTimer behind the Timer interface; a new timer stays stopped until start() is called.
 */
#include "shell/qt/qt_timers.h"

QtTimer::QtTimer(int intervalMs, std::function<void()> onTick)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    // The connection ends with m_timer, its sender.
    QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
}

std::unique_ptr<Timer> QtTimerSource::makeTimer(int intervalMs, std::function<void()> onTick)
{
    return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}
