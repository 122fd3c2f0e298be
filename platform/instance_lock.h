#pragma once

#include <QString>

namespace platform
{

// The lock that marks a running instance of the program: an exclusive
// flock on a file. The kernel drops it with the process, so a crashed
// instance never blocks the next start.
class InstanceLock
{
public:
    enum class Result {
        Acquired,
        // Another process holds the lock: another instance runs.
        HeldElsewhere,
        // The lock file cannot be opened or locked for another reason.
        Unavailable,
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result acquire(const QString& lockFile);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The lock file of the user's instance: in $XDG_RUNTIME_DIR when that is a
// folder, else in the given configuration folder (created when missing).
QString defaultInstanceLockPath(const QString& configFolder);

} // namespace platform
