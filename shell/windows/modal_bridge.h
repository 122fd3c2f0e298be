#pragma once

#include <windows.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// While a modal loop of the system runs (a message box, the folder dialog,
// the window being moved), the event loop's own wait is not reached. The
// bridge waits for the loop's objects on a thread of its own and posts a
// message for each signal to the loop's message window, which the modal
// loop dispatches: so the watch and the timers are served there too, and
// an idle bridge costs nothing. The objects must be auto-reset ones: the
// bridge's wait takes the signal, the message carries it over.
class ModalBridge
{
public:
    // Each object with the number the message carries as its wParam.
    using Objects = std::vector<std::pair<WPARAM, HANDLE>>;

    ModalBridge(HWND window, UINT message);
    ~ModalBridge();
    ModalBridge(const ModalBridge&) = delete;
    ModalBridge& operator=(const ModalBridge&) = delete;

    // Begins waiting for objects; running already, it waits for these from now on.
    void waitFor(const Objects& objects);
    // Ends the waiting; messages posted already still come.
    void stop();
    bool running() const { return m_thread.joinable(); }

private:
    void serve();
    void closeCopies();

    HWND m_window;
    UINT m_message;
    HANDLE m_wake;
    std::mutex m_mutex;
    // The bridge's own duplicates, so that an object the loop closes while
    // the bridge waits is never waited for through a closed handle.
    Objects m_copies;
    // Copies the thread may still be waiting on; it closes them itself.
    Objects m_stale;
    bool m_stop = false;
    std::thread m_thread;
};
