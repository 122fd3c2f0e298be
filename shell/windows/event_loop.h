#pragma once

#include "shell/windows/modal_bridge.h"
#include "shell/windows/timer_schedule.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The program's event loop on its window thread: window messages, the
// kernel objects the watch waits for, and precise timers, all in one wait
// (MsgWaitForMultipleObjectsEx), so an idle program wakes for nothing. The
// timers share one waitable timer set to the earliest due tick; the wait
// ends exactly then, not at the next tick of the system's clock or of
// SetTimer.
//
// While a modal loop of the system runs instead (a box, the folder
// dialog, a move of the window), a bridge thread waits for the same
// objects and wakes that loop through the loop's message window
// (shell/windows/modal_bridge.h): what the watch reports and the timers'
// ticks still come.
class EventLoop
{
public:
    using WaitId = unsigned;

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    TimerSchedule& schedule() { return m_schedule; }

    // An auto-reset event (or another object whose wait takes its signal)
    // that calls onSignalled on this thread at each signal, until removed.
    // A disabled object is not waited for; its signal stays until enabled.
    WaitId addWait(HANDLE object, std::function<void()> onSignalled);
    void removeWait(WaitId id);
    void enableWait(WaitId id, bool enabled);

    // Looks at each message before it is dispatched; true: handled (the
    // dialog keys of the main window).
    void setMessageFilter(std::function<bool(MSG&)> filter) { m_filter = std::move(filter); }

    // Serves until quit(); the exit status that quit() was given.
    int run();
    // Serves until condition holds or timeout has passed; true when it held.
    bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // Ends run(), and every modal loop of a box or a dialog, as soon as
    // control is back in the loop.
    void quit(int exitStatus);
    bool quitRequested() const { return m_quitRequested; }
    int exitStatus() const { return m_exitStatus; }

    // A system modal loop begins or ends (calls nest).
    void beginModal();
    void endModal();
    // beginModal() for as long as it lives.
    class ModalScope
    {
    public:
        explicit ModalScope(EventLoop& loop) : m_loop(loop) { m_loop.beginModal(); }
        ~ModalScope() { m_loop.endModal(); }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        EventLoop& m_loop;
    };

    // Runs call on the loop's thread; from any thread (the console's
    // control handler).
    void post(std::function<void()> call);

private:
    struct Wait {
        HANDLE object;
        std::shared_ptr<std::function<void()>> onSignalled;
        bool enabled = true;
        // The bridge took a signal while the wait was off.
        bool signalWaiting = false;
    };
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // One wait and what it brought; until: when to stop waiting at the latest.
    void serveOnce(std::chrono::steady_clock::time_point until, bool bounded);
    void pumpMessages();
    void callWait(WaitId id);
    void fireTimers();
    void armTimer();
    std::vector<std::pair<WPARAM, HANDLE>> bridgeObjects() const;
    void updateBridge();
    void runPosted();

    TimerSchedule m_schedule;
    HANDLE m_timer = nullptr;
    HWND m_window = nullptr;
    std::map<WaitId, Wait> m_waits;
    WaitId m_nextWait = 1;
    std::function<bool(MSG&)> m_filter;
    bool m_quitRequested = false;
    bool m_quitSeen = false;
    int m_exitStatus = 0;
    int m_modalDepth = 0;
    std::unique_ptr<ModalBridge> m_bridge;
    std::mutex m_postedMutex;
    std::vector<std::function<void()>> m_posted;
};
