#include "platform/dir_watch_inotify.h"
#include "platform/path_codec.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform
{

namespace
{

// The kinds of change that count: names (created, deleted, renamed in or
// out), attributes, and writing.
constexpr uint32_t kChangeMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE;
// The folder itself went away: the watch is over.
constexpr uint32_t kLostMask = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// Reads per poll at most, so that a folder under a storm of writes cannot
// hold the user-interface thread; what is left is read by the next poll.
constexpr int kMaxReadsPerPoll = 16;

void Classify(const inotify_event& event, DirWatchPoll& result)
{
    if (event.mask & IN_Q_OVERFLOW) {
        result.changed = true; // events were dropped: assume a change
        return;
    }
    if (event.mask & kLostMask) {
        result.lost = true;
        return;
    }
    if (event.mask & IN_ISDIR)
        return; // subfolders are not watched
    if (event.mask & kChangeMask)
        result.changed = true;
}

} // namespace

InotifyDirWatch::~InotifyDirWatch()
{
    close();
}

InotifyDirWatch::OpenResult InotifyDirWatch::open(const QString& folder)
{
    close();
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return OpenResult::InotifyUnavailable;
    const QByteArray path = encodePath(folder);
    if (path.isEmpty() || inotify_add_watch(fd, path.constData(),
                                            kChangeMask | IN_DELETE_SELF | IN_MOVE_SELF |
                                                IN_ONLYDIR | IN_EXCL_UNLINK) < 0) {
        const int error = errno;
        ::close(fd);
        // ENOSPC: the per-user limit of watches is reached.
        return error == ENOSPC ? OpenResult::InotifyUnavailable : OpenResult::FolderUnavailable;
    }
    m_fd = fd;
    return OpenResult::Opened;
}

DirWatchPoll InotifyDirWatch::poll()
{
    DirWatchPoll result;
    if (m_fd < 0) {
        result.lost = true;
        return result;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    for (int reads = 0; reads < kMaxReadsPerPoll; ++reads) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                result.lost = true;
            break;
        }
        if (length == 0)
            break;
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            // The events are packed with their names: copy the header out.
            std::memcpy(&event, buffer + offset, sizeof event);
            Classify(event, result);
            offset += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
    return result;
}

void InotifyDirWatch::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform
