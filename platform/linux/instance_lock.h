#pragma once

#include "platform/linux/descriptor.h"

#include <filesystem>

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

    Result acquire(const std::filesystem::path& lockFile);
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
//
// When settingsFile is a symbolic link, the lock goes beside the file the
// link names, following a chain of links and reading a relative target
// from the link's own folder as the kernel does: two starts through two
// links to one file share one lock. A link to nothing puts the lock beside
// the name it points to when that folder exists (the settings are written
// there); a link whose target's folder is missing, a loop of links or a
// link that cannot be read keeps the lock beside settingsFile.
std::filesystem::path instanceLockPathFor(const std::filesystem::path& settingsFile);

} // namespace platform
