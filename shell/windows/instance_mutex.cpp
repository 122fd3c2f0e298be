/*
 * Claims a named mutex for a settings location and publishes the claiming process's id in named
 * shared memory. acquire() stores the name that holder() later uses to find that memory, so it has
 * to come first. A start that was refused can pass the id from holder() to processAnswers(), which
 * looks for the process's windows and sends one of them a message. Both kernel objects last as
 * long as a handle to them is open, hence the two handles kept as members.
 */
#include "shell/windows/instance_mutex.h"

#include "shell/windows/name_case.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace
{

// The named memory beside the mutex that holds the holder's process id.
std::wstring holderRecordName(const std::wstring& mutexName)
{
    // Mutexes and file mappings share one namespace, so the record cannot bear the mutex's own
    // name.
    return mutexName + L"-holder";
}

// The top-level windows of a process, hidden ones too.
std::vector<HWND> windowsOf(DWORD process)
{
    // EnumWindows takes a plain function pointer, so the lambda captures nothing and gets this
    // structure's address through LPARAM. The call returns only when the enumeration is over, so a
    // local will do.
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process)
                s->found.push_back(window);
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

} // namespace

InstanceMutex::~InstanceMutex()
{
    if (m_holderRecord)
        CloseHandle(m_holderRecord);
    // No ReleaseMutex is needed: acquire() goes by whether the name exists, and the name goes with
    // the last handle.
    if (m_mutex)
        CloseHandle(m_mutex);
}

std::wstring InstanceMutex::nameFor(const std::wstring& settingsLocation)
{
    std::wstring name = L"Local\\Pelorix-" + win32::nameKey(settingsLocation);
    // Starts after the six characters of "Local\", whose backslash must stay to select the
    // session's namespace. A location c:\data ends up as C:/DATA.
    for (std::size_t i = 6; i < name.size(); ++i) {
        if (name[i] == L'\\')
            name[i] = L'/';
    }
    return name;
}

InstanceMutex::Result InstanceMutex::acquire(const std::wstring& settingsLocation)
{
    m_name = nameFor(settingsLocation);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, m_name.c_str());
    if (!mutex) {
        m_error = GetLastError();
        // Another user's instance in this session, which we may not open,
        // holds it all the same.
        return m_error == ERROR_ACCESS_DENIED ? Result::HeldElsewhere : Result::Unavailable;
    }
    // CreateMutexW returns a valid handle for an existing mutex too; only the last error tells the
    // cases apart, so no other call may come in between.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Kept open, this handle would hold the name alive after the real holder had ended.
        CloseHandle(mutex);
        return Result::HeldElsewhere;
    }
    m_mutex = mutex;
    // Without the record a later start only cannot tell whether this
    // instance answers: no reason not to run.
    HANDLE record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       sizeof(DWORD), holderRecordName(m_name).c_str());
    if (record) {
        if (void* view = MapViewOfFile(record, FILE_MAP_WRITE, 0, 0, sizeof(DWORD))) {
            *static_cast<DWORD*>(view) = GetCurrentProcessId();
            UnmapViewOfFile(view);
        }
        // The handle stays open after the view is unmapped, since the memory would vanish with its
        // last handle.
        m_holderRecord = record;
    }
    return Result::Acquired;
}

std::optional<unsigned long> InstanceMutex::holder() const
{
    HANDLE record = OpenFileMappingW(FILE_MAP_READ, FALSE, holderRecordName(m_name).c_str());
    if (!record)
        return std::nullopt;
    std::optional<unsigned long> process;
    if (const void* view = MapViewOfFile(record, FILE_MAP_READ, 0, 0, sizeof(DWORD))) {
        // New shared memory starts zeroed, so 0 means that the holder has not written its id yet.
        if (const DWORD id = *static_cast<const DWORD*>(view); id != 0)
            process = id;
        UnmapViewOfFile(view);
    }
    CloseHandle(record);
    return process;
}

bool InstanceMutex::processAnswers(unsigned long process, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        const std::vector<HWND> windows = windowsOf(process);
        if (!windows.empty()) {
            // The program's windows share one thread: the first one tells.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            // The message gets only the time left: with 2000 ms in all and a window found after
            // 1500, it has 500. The floor of 1 keeps a negative rest from turning into a huge
            // unsigned timeout.
            DWORD_PTR answer = 0;
            return SendMessageTimeoutW(windows.front(), WM_NULL, 0, 0,
                                       SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                       UINT(std::max<long long>(left.count(), 1)), &answer) != 0;
        }
        // Tested after the search, so even a time of zero looks for windows once.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        Sleep(50);
    }
}
