#include "shell/windows/modal_bridge.h"

ModalBridge::ModalBridge(HWND window, UINT message)
    : m_window(window), m_message(message), m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
}

ModalBridge::~ModalBridge()
{
    stop();
    CloseHandle(m_wake);
}

void ModalBridge::closeCopies()
{
    for (const auto& [number, copy] : m_copies)
        CloseHandle(copy);
    m_copies.clear();
}

void ModalBridge::waitFor(const Objects& objects)
{
    {
        const std::lock_guard lock(m_mutex);
        // Duplicated under the lock: the loop closes an object only after
        // it has taken it out of the list it hands over here.
        Objects copies;
        for (const auto& [number, object] : objects) {
            HANDLE copy = nullptr;
            if (DuplicateHandle(GetCurrentProcess(), object, GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS))
                copies.emplace_back(number, copy);
        }
        if (!m_thread.joinable()) {
            closeCopies();
            m_copies = std::move(copies);
            m_stop = false;
            m_thread = std::thread([this] { serve(); });
            return;
        }
        // The thread still waits on the former copies: it closes them.
        m_stale.insert(m_stale.end(), m_copies.begin(), m_copies.end());
        m_copies = std::move(copies);
    }
    SetEvent(m_wake);
}

void ModalBridge::stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    SetEvent(m_wake);
    m_thread.join();
    const std::lock_guard lock(m_mutex);
    closeCopies();
    for (const auto& [number, copy] : m_stale)
        CloseHandle(copy);
    m_stale.clear();
}

void ModalBridge::serve()
{
    std::vector<HANDLE> handles;
    std::vector<WPARAM> numbers;
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            for (const auto& [number, copy] : m_stale)
                CloseHandle(copy);
            m_stale.clear();
            handles.assign(1, m_wake);
            numbers.assign(1, 0);
            for (const auto& [number, copy] : m_copies) {
                if (handles.size() == MAXIMUM_WAIT_OBJECTS)
                    break;
                handles.push_back(copy);
                numbers.push_back(number);
            }
        }
        const DWORD result =
            WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE, INFINITE);
        if (result == WAIT_OBJECT_0)
            continue; // stopped, or other objects to wait for
        if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + handles.size()) {
            PostMessageW(m_window, m_message, numbers[result - WAIT_OBJECT_0], 0);
            continue;
        }
        // A wait that failed (an object closed under it): wait for the
        // next change instead of spinning.
        WaitForSingleObject(m_wake, INFINITE);
    }
}
