#pragma once

#include "platform/descriptor.h"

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
        // The lock file cannot be opened or locked for another reason (it
        // is a symbolic link or no regular file, its folder cannot be
        // made, ...); error() tells why.
        Unavailable,
    };

    Result acquire(const QString& lockFile);
    void release();
    // Why the last acquire answered Unavailable (0 otherwise).
    int error() const { return m_error; }

private:
    Descriptor m_file;
    int m_error = 0;
};

// The lock file that guards the settings file settingsFile: "pelorix.lock"
// in the same folder (made when missing), whatever the environment, so
// every start on the same settings sees the same lock. (Not
// settingsFile + ".lock": that name is QSettings' own lock while it
// writes.)
QString instanceLockPathFor(const QString& settingsFile);

} // namespace platform
