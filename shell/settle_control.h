#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Waits until the changes the directory watcher reports have settled, then
// asks for one copy run. Two timers do it: the settle timer (750 ms) ticks
// until no copy run is in progress and then hands over to the confirm timer
// (500 ms), which asks for the run only when no change came during its half
// second; a change during that half second sends the wait back to the settle
// timer. So a run is asked for between 0.5 s and 1.25 s after the last
// change, and not at all while changes keep coming less than 0.5 s apart.
//
// The timers are independent of the watcher: stopping the watcher leaves a
// pending run in place.
class SettleControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 750;
    static constexpr int kConfirmMs = 500;

    // copyRunInProgress tells whether a copy run is under way; the settle
    // timer does not hand over while it is.
    explicit SettleControl(std::function<bool()> copyRunInProgress, QObject* parent = nullptr);

    // A change was reported since the settle timer's last tick.
    bool changedSinceSettle() const { return m_changed; }
    const QTimer& settleTimer() const { return m_settle; }
    const QTimer& confirmTimer() const { return m_confirm; }

public slots:
    // The watcher reported a change.
    void onChange();
    // The timers' ticks; the timers call them, tests drive them in order.
    void onSettleTick();
    void onConfirmTick();
    // Both timers off: nothing is pending any more.
    void stop();

signals:
    // The changes have settled: one copy run is due.
    void copyRequested();

private:
    std::function<bool()> m_copyRunInProgress;
    QTimer m_settle;
    QTimer m_confirm;
    bool m_changed = false;
};
