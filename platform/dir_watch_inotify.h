#pragma once

#include "platform/dir_watch_result.h"

#include <QString>

namespace platform
{

// Change notification for one folder (not its subfolders) through inotify.
// Reports files created, deleted or renamed into or out of the folder,
// their attributes changed, and files written or closed after writing;
// events about subfolders are not reported. Never blocks.
class InotifyDirWatch
{
public:
    enum class OpenResult {
        Opened,
        // The folder is missing, not a folder or not accessible.
        FolderUnavailable,
        // inotify itself cannot be had (its per-user limits are exhausted).
        InotifyUnavailable,
    };

    InotifyDirWatch() = default;
    ~InotifyDirWatch();
    InotifyDirWatch(const InotifyDirWatch&) = delete;
    InotifyDirWatch& operator=(const InotifyDirWatch&) = delete;

    OpenResult open(const QString& folder);
    // Reads the events that are waiting, without waiting for more.
    DirWatchPoll poll();
    void close();
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace platform
