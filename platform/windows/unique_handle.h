#pragma once

#include <windows.h>

#include <utility>

namespace platform
{

// A handle of the system, closed when the object goes: a file's
// (CreateFileW; INVALID_HANDLE_VALUE is none) or a search's (FindFirstFileExW).
template <BOOL(WINAPI* Close)(HANDLE)> class BasicHandle
{
public:
    BasicHandle() = default;
    explicit BasicHandle(HANDLE handle) : m_handle(handle) {}
    ~BasicHandle() { reset(); }
    BasicHandle(BasicHandle&& other) noexcept : m_handle(other.release()) {}
    BasicHandle& operator=(BasicHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    BasicHandle(const BasicHandle&) = delete;
    BasicHandle& operator=(const BasicHandle&) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE get() const { return m_handle; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    // Closes the handle; false when the close failed (GetLastError tells why).
    bool reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        const bool closed = !isOpen() || Close(m_handle) != FALSE;
        m_handle = handle;
        return closed;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

using UniqueHandle = BasicHandle<CloseHandle>;
using UniqueFind = BasicHandle<FindClose>;

} // namespace platform
