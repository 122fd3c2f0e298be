/*
 * Connects plain callbacks to QTimer's timeout signal, so that they run from the event loop. Both
 * kinds of timer are built stopped and run only after start or startIn.
 */
#include "shell/qt/qt_timers.h"

QtTimer::QtTimer(int intervalMs, std::function<void()> onTick)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
}

QtOneShotTimer::QtOneShotTimer(std::function<void()> onFire)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [fire = std::move(onFire)] { fire(); });
}

void QtOneShotTimer::startIn(std::chrono::milliseconds delay)
{
    // A delay of -5 ms, a deadline already past, becomes 0 and fires on the next pass of the event
    // loop.
    m_timer.start(std::max(delay, std::chrono::milliseconds(0)));
}

std::unique_ptr<Timer> QtTimerSource::makeTimer(int intervalMs, std::function<void()> onTick)
{
    return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}

std::unique_ptr<OneShotTimer> QtTimerSource::makeOneShot(std::function<void()> onFire)
{
    return std::make_unique<QtOneShotTimer>(std::move(onFire));
}
