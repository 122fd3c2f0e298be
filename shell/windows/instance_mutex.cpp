/*
 * Claims a named mutex for a settings location and holds its handle until the object is destroyed.
 */
#include "shell/windows/instance_mutex.h"

#include "shell/windows/name_case.h"

#include <windows.h>

InstanceMutex::~InstanceMutex()
{
    if (m_mutex)
        CloseHandle(m_mutex);
}

std::wstring InstanceMutex::nameFor(const std::wstring& settingsLocation)
{
    std::wstring name = L"Local\\Pelorix-" + win32::nameKey(settingsLocation);
    // Starts behind "Local\", whose backslash at index 5 must stay as the namespace separator. A
    // location "c:\in" ends up as "C:/IN" in the name.
    for (std::size_t i = 6; i < name.size(); ++i) {
        if (name[i] == L'\\')
            name[i] = L'/';
    }
    return name;
}

InstanceMutex::Result InstanceMutex::acquire(const std::wstring& settingsLocation)
{
    HANDLE mutex = CreateMutexW(nullptr, TRUE, nameFor(settingsLocation).c_str());
    if (!mutex) {
        m_error = GetLastError();
        // Another user's instance in this session, which we may not open,
        // holds it all the same.
        return m_error == ERROR_ACCESS_DENIED ? Result::HeldElsewhere : Result::Unavailable;
    }
    // CreateMutexW also succeeds on an existing mutex; only the last error tells the two cases
    // apart.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return Result::HeldElsewhere;
    }
    m_mutex = mutex;
    return Result::Acquired;
}
