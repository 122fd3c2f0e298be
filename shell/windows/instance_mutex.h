#pragma once

#include <string>

// One instance per user and configuration: a named mutex in the session's
// namespace ("Local\..."), its name derived from where the settings are
// kept, so that every start on the same settings sees it. The system
// releases it when the process ends, however it ends.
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

    // The mutex's name for a settings location (letter case does not
    // count; backslashes, which the namespace reserves, are replaced).
    static std::wstring nameFor(const std::wstring& settingsLocation);

private:
    void* m_mutex = nullptr;
    unsigned long m_error = 0;
};
