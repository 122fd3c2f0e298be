#pragma once

#include <chrono>
#include <optional>
#include <string>

// One instance per user and configuration: a named mutex in the session's
// namespace ("Local\..."), its name derived from where the settings are
// kept, so that every start on the same settings sees it. The system
// releases it when the process ends, however it ends.
//
// The instance that holds the mutex also publishes its process id beside
// it, so that a later start can tell a running instance from one that no
// longer answers (a process ended by force while a write to a share that
// went away holds it in the system: it keeps the mutex until the write
// returns).
class InstanceMutex
{
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    InstanceMutex() = default;
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    Result acquire(const std::wstring& settingsLocation);
    // The system's error of an Unavailable result.
    unsigned long error() const { return m_error; }

    // After HeldElsewhere: the process id the holder published; nothing
    // when it published none (an instance of an older version, or of
    // another user).
    std::optional<unsigned long> holder() const;

    // Whether a window of the process answers within the time (it may be
    // starting and have none yet: its windows are looked for until then).
    static bool processAnswers(unsigned long process, std::chrono::milliseconds within);

    // The mutex's name for a settings location (letter case does not
    // count; backslashes, which the namespace reserves, are replaced).
    static std::wstring nameFor(const std::wstring& settingsLocation);

private:
    void* m_mutex = nullptr;
    void* m_holderRecord = nullptr; // the published process id, while held
    std::wstring m_name;
    unsigned long m_error = 0;
};
