#include "shell/linux/dir_watch_inotify.h"
#include "platform/linux/clocks.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace platform
{

namespace
{

// The kinds of change that count: names (created, deleted, renamed in or
// out), attributes, and writing.
constexpr uint32_t kChangeMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE;
// Watched only to follow who has a file open: opens and closes without
// writing are no change.
constexpr uint32_t kOpenMask = IN_OPEN | IN_CLOSE_NOWRITE;
// The folder itself went away: the watch is over.
constexpr uint32_t kLostMask = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// Reads per poll at most, so that a folder under a storm of writes cannot
// hold the user-interface thread; what is left is read by the next poll.
constexpr int kMaxReadsPerPoll = 16;
// Reads at most when asked about a name: enough for a whole default queue
// (16384 events) with long names, so that the answer rests on every event.
constexpr int kMaxReadsPerCheck = 256;

void classify(const inotify_event& event, DirWatchPoll& result)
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

InotifyDirWatch::OpenResult InotifyDirWatch::open(const std::filesystem::path& folder)
{
    close();
    Descriptor fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!fd.isOpen())
        return OpenResult::InotifyUnavailable;
    if (folder.empty() || inotify_add_watch(fd.get(), folder.c_str(),
                                            kChangeMask | kOpenMask | IN_DELETE_SELF |
                                                IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK) < 0) {
        const int error = errno;
        // ENOSPC: the per-user limit of watches is reached.
        return error == ENOSPC ? OpenResult::InotifyUnavailable : OpenResult::FolderUnavailable;
    }
    m_fd = std::move(fd);
    return OpenResult::Opened;
}

void InotifyDirWatch::readWaiting(int maxReads)
{
    if (!m_fd.isOpen()) {
        m_pending.lost = true;
        return;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    m_backlog = true;
    for (int reads = 0; reads < maxReads; ++reads) {
        const ssize_t length = ::read(m_fd.get(), buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                m_pending.lost = true;
            m_backlog = false;
            break;
        }
        if (length == 0) {
            m_backlog = false;
            break;
        }
        // One time for the events of one read, taken after it so that no
        // change counts as older than it is; it also tells which events
        // came together.
        const int64_t now = monotonicNowNs();
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            // The events are packed with their names: copy the header out.
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof(inotify_event);
            classify(event, m_pending);
            if (event.mask & IN_Q_OVERFLOW)
                m_overflowed = true;
            noteNames(event, name);
            // The name is padded with NULs up to event.len.
            m_writes.note(
                event.mask, event.cookie,
                event.len > 0 ? std::string(name, strnlen(name, event.len)) : std::string(), now);
            offset += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
}

void InotifyDirWatch::noteNames(const inotify_event& event, const char* name)
{
    if ((event.mask & IN_ISDIR) || !(event.mask & kChangeMask))
        return;
    if (event.len == 0) {
        m_unnamedChange = true;
        return;
    }
    std::string entry(name, strnlen(name, event.len));
    if (event.mask & (IN_DELETE | IN_MOVED_FROM))
        m_removed.push_back(entry);
    m_names.push_back(std::move(entry));
}

DirWatchPoll InotifyDirWatch::poll()
{
    readWaiting(kMaxReadsPerPoll);
    const DirWatchPoll result = m_pending;
    m_pending = {};
    m_names.clear();
    m_removed.clear();
    m_unnamedChange = false;
    return result;
}

FolderEvents::Found InotifyDirWatch::collect()
{
    readWaiting(kMaxReadsPerPoll);
    Found found{.changed = m_pending.changed,
                .overflowed = m_overflowed,
                .lost = m_pending.lost,
                .names = std::move(m_names),
                .removed = std::move(m_removed)};
    // A change without a name (or lost events) may be any name's.
    if (m_unnamedChange || m_overflowed)
        found.names.clear();
    m_pending = {};
    m_names.clear();
    m_removed.clear();
    m_unnamedChange = false;
    m_overflowed = false;
    return found;
}

bool InotifyDirWatch::mayBeWriting(const std::string& name)
{
    readWaiting(kMaxReadsPerCheck);
    return m_writes.mayBeWriting(name);
}

bool InotifyDirWatch::writersUnknown(const std::string& name) const
{
    return m_backlog || m_writes.writersUnknown(name);
}

void InotifyDirWatch::confirmNoWriter(const std::string& name)
{
    m_writes.confirmNoWriter(name, monotonicNowNs());
}

int64_t InotifyDirWatch::lastChangeNs(const std::string& name) const
{
    // Events that wait unread may be changes of any name.
    if (m_backlog)
        return monotonicNowNs();
    return m_writes.lastChangeNs(name);
}

void InotifyDirWatch::setReadyHandler(std::function<void()> ready)
{
    m_ready.reset();
    if (m_fd.isOpen() && ready && m_notifiers)
        m_ready = m_notifiers->watch(m_fd.get(), std::move(ready));
}

void InotifyDirWatch::setReadyPaused(bool paused)
{
    if (m_ready)
        m_ready->setPaused(paused);
}

void InotifyDirWatch::close()
{
    m_ready.reset(); // before the descriptor it watches goes
    m_fd.reset();
    m_pending = {};
    m_names.clear();
    m_removed.clear();
    m_unnamedChange = m_overflowed = false;
    m_writes.reset();
    m_backlog = false;
}

} // namespace platform
