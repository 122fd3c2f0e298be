/*
 * Serves window messages, kernel objects and timers on one thread. serveOnce() waits for them all
 * and hands what came to fireTimers(), callWait() or pumpMessages(). While a modal loop of the
 * system runs, the bridge posts the same signals to the message window, and windowProcedure()
 * leads them to the same functions. The waits and the schedule have no lock and belong to the
 * loop's thread; post() is the way in from other threads.
 */
#include "shell/windows/event_loop.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr wchar_t kWindowClass[] = L"PelorixEventLoop";
// The bridge's signals (wParam: the wait's id, or kTimerNumber) and the
// calls posted from other threads.
constexpr UINT kBridgeMessage = WM_APP + 1;
constexpr UINT kPostedMessage = WM_APP + 2;
// Wait ids start at 1, so 0 is free to mean the timer.
constexpr WPARAM kTimerNumber = 0;

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A synchronization timer: the wait that sees it signalled takes the
// signal. High resolution where the system has it (Windows 10 1803 on).
HANDLE makeWaitableTimer()
{
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
    // A system that does not know the flag returns null; an ordinary timer serves then.
    if (!timer)
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    return timer;
}

HWND makeMessageWindow(WNDPROC procedure, void* owner)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // a second loop finds it registered
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation come before this and find no owner, so windowProcedure()
    // leaves them to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}

} // namespace

EventLoop::EventLoop() : m_timer(makeWaitableTimer())
{
    m_window = makeMessageWindow(&EventLoop::windowProcedure, this);
    m_schedule.setChangedHandler([this] { armTimer(); });
}

EventLoop::~EventLoop()
{
    // The bridge goes first, as it uses the window and the timer. The handler is emptied before
    // the timer is closed, so that no change of the schedule arms a closed handle.
    m_bridge.reset();
    m_schedule.setChangedHandler({});
    DestroyWindow(m_window);
    CloseHandle(m_timer);
}

LRESULT CALLBACK EventLoop::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* loop = reinterpret_cast<EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (loop && message == kBridgeMessage) {
        if (wParam == kTimerNumber)
            loop->fireTimers();
        else
            loop->callWait(WaitId(wParam));
        return 0;
    }
    if (loop && message == kPostedMessage) {
        loop->runPosted();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

EventLoop::WaitId EventLoop::addWait(HANDLE object, std::function<void()> onSignalled)
{
    const WaitId id = m_nextWait++;
    m_waits.emplace(
        id,
        Wait{object, std::make_shared<std::function<void()>>(std::move(onSignalled)), true, false});
    updateBridge();
    return id;
}

void EventLoop::removeWait(WaitId id)
{
    if (m_waits.erase(id) != 0)
        updateBridge();
}

void EventLoop::enableWait(WaitId id, bool enabled)
{
    const auto it = m_waits.find(id);
    if (it == m_waits.end() || it->second.enabled == enabled)
        return;
    Wait& wait = it->second;
    wait.enabled = enabled;
    // A signal that the bridge took while the wait was off is given back.
    if (enabled && std::exchange(wait.signalWaiting, false))
        SetEvent(wait.object);
    updateBridge();
}

void EventLoop::callWait(WaitId id)
{
    const auto it = m_waits.find(id);
    if (it == m_waits.end())
        return;
    // The bridge's wait has already taken the signal off the auto-reset event, and its message
    // arrived after the wait was switched off. It is remembered here, and enableWait() sets the
    // event again; so the object of a wait that is switched off and on must be an event.
    if (!it->second.enabled) {
        it->second.signalWaiting = true;
        return;
    }
    // The callback may remove its own wait, as the directory watcher does when its folder goes.
    // This copy keeps the function alive until it returns.
    const std::shared_ptr<std::function<void()>> call = it->second.onSignalled;
    (*call)();
}

void EventLoop::fireTimers()
{
    m_schedule.fireDue();
    // Re-armed in any case: the wait may end a little before the earliest
    // tick is due by the loop's clock.
    armTimer();
}

void EventLoop::armTimer()
{
    const std::optional<TimerSchedule::Clock::time_point> due = m_schedule.nextDue();
    if (!due) {
        CancelWaitableTimer(m_timer);
        return;
    }
    // Example: 250 ns left give (250 + 99) / 100 = 3 units, so the timer does not end early
    // through rounding. An overdue tick gets 1 unit; its negative rest, negated below, would be
    // read by Windows as an absolute time.
    const auto left =
        std::chrono::duration_cast<std::chrono::nanoseconds>(*due - TimerSchedule::Clock::now());
    // Relative, in units of 100 ns, rounded up.
    const long long units = std::max<long long>(1, (left.count() + 99) / 100);
    LARGE_INTEGER at;
    at.QuadPart = -units;
    SetWaitableTimer(m_timer, &at, 0, nullptr, nullptr, FALSE);
}

void EventLoop::serveOnce(std::chrono::steady_clock::time_point until, bool bounded)
{
    fireTimers();
    // The two lists run in parallel, with the timer at index 0, so that the index in the wait's
    // result finds the id.
    std::vector<HANDLE> objects{m_timer};
    std::vector<WaitId> ids{0};
    for (const auto& [id, wait] : m_waits) {
        // The system's limit for this call is 63 handles, as the message queue takes the 64th
        // place: the timer and up to 62 waits.
        if (wait.enabled && objects.size() < MAXIMUM_WAIT_OBJECTS - 1) {
            objects.push_back(wait.object);
            ids.push_back(id);
        }
    }
    DWORD timeout = INFINITE;
    if (bounded) {
        // Rounded up: with 0.4 ms left, a timeout of 0 would make runUntil() spin until the time
        // is over.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        timeout = left.count() <= 0 ? 0 : DWORD(left.count());
    }
    const DWORD count = DWORD(objects.size());
    // MWMO_INPUTAVAILABLE makes the wait end also for messages that an earlier peek saw but left
    // in the queue; without it they would lie there until new input came.
    const DWORD result = MsgWaitForMultipleObjectsEx(count, objects.data(), timeout, QS_ALLINPUT,
                                                     MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0)
        fireTimers();
    else if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + count)
        callWait(ids[result - WAIT_OBJECT_0]);
    else if (result == WAIT_OBJECT_0 + count)
        pumpMessages();
}

void EventLoop::pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_quitSeen = true;
            // quit() has already stored its status, which must not be overwritten.
            if (!m_quitRequested) // another part of the process asked for it
                m_exitStatus = int(message.wParam);
            m_quitRequested = true;
            return;
        }
        if (m_filter && m_filter(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits for WM_QUIT itself, not for m_quitRequested, so that the message is off the queue when
// this returns.
int EventLoop::run()
{
    m_quitSeen = false;
    while (!m_quitSeen)
        serveOnce({}, false);
    return m_exitStatus;
}

bool EventLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    // The condition is asked before the time, so one that already holds gives true even with a
    // timeout of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        serveOnce(until, true);
    }
    return true;
}

void EventLoop::quit(int exitStatus)
{
    m_exitStatus = exitStatus;
    m_quitRequested = true;
    // WM_QUIT also ends the modal loop of an open box or dialog, which
    // posts it again for the loops around it.
    PostQuitMessage(exitStatus);
}

std::vector<std::pair<WPARAM, HANDLE>> EventLoop::bridgeObjects() const
{
    std::vector<std::pair<WPARAM, HANDLE>> objects{{kTimerNumber, m_timer}};
    for (const auto& [id, wait] : m_waits) {
        if (wait.enabled)
            objects.emplace_back(WPARAM(id), wait.object);
    }
    return objects;
}

// Needed only while the bridge runs, since serveOnce() builds its list anew each time.
void EventLoop::updateBridge()
{
    if (m_bridge && m_bridge->running())
        m_bridge->waitFor(bridgeObjects());
}

// Only the outermost call starts the bridge and only the matching endModal() stops it; the object
// is kept for the next modal loop.
void EventLoop::beginModal()
{
    if (m_modalDepth++ > 0)
        return;
    if (!m_bridge)
        m_bridge = std::make_unique<ModalBridge>(m_window, kBridgeMessage);
    m_bridge->waitFor(bridgeObjects());
}

void EventLoop::endModal()
{
    if (m_modalDepth == 0 || --m_modalDepth > 0)
        return;
    m_bridge->stop();
}

void EventLoop::post(std::function<void()> call)
{
    {
        const std::lock_guard lock(m_postedMutex);
        m_posted.push_back(std::move(call));
    }
    PostMessageW(m_window, kPostedMessage, 0, 0);
}

// The calls are taken out under the lock but run without it, so that a call may itself post().
// After two posts, the first message may run both calls, and the second then finds an empty list.
void EventLoop::runPosted()
{
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(m_postedMutex);
        calls.swap(m_posted);
    }
    for (const std::function<void()>& call : calls)
        call();
}
