/*
 * Puts the program's timer interfaces on QTimer and the steady clock. Code that holds a
 * TimerSource makes its timers through it and owns them; destroying one also ends its callbacks.
 * The timers fire only while their thread runs an event loop.
 */
#pragma once

#include "platform/timer.h"

#include <QTimer>

// A timer of Qt's event loop: repeating and precise.
class QtTimer : public Timer
{
public:
    QtTimer(int intervalMs, std::function<void()> onTick);

    // On a timer already running this begins a new full period.
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int intervalMs() const override { return m_timer.interval(); }

    const QTimer& qtTimer() const { return m_timer; }

private:
    QTimer m_timer;
};

// A one-shot timer of Qt's event loop, precise.
class QtOneShotTimer : public OneShotTimer
{
public:
    explicit QtOneShotTimer(std::function<void()> onFire);

    void startIn(std::chrono::milliseconds delay) override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

    const QTimer& qtTimer() const { return m_timer; }

private:
    QTimer m_timer;
};

class QtTimerSource : public TimerSource
{
public:
    std::unique_ptr<Timer> makeTimer(int intervalMs, std::function<void()> onTick) override;
    std::unique_ptr<OneShotTimer> makeOneShot(std::function<void()> onFire) override;
    std::chrono::steady_clock::time_point now() const override
    {
        // The steady clock never goes back, so a change of the system's date shifts no deadline
        // reckoned from it.
        return std::chrono::steady_clock::now();
    }
};
