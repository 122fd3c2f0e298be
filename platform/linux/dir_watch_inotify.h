#pragma once

#include "platform/linux/descriptor.h"
#include "platform/linux/inotify_write_state.h"
#include "platform/linux/readable_notifier.h"
#include "platform/linux/watch_backend.h"

#include <QString>

#include <memory>

namespace platform
{

// Change notification for one folder (not its subfolders) through inotify.
// Reports files created, deleted or renamed into or out of the folder,
// their attributes changed, and files written or closed after writing;
// events about subfolders are not reported. Its ready handler is called
// from the event loop when events wait; reading them never blocks. It also
// follows which names are still open for writing (InotifyWriteState). Its
// answers about a name come from the events read so far: mayBeWriting()
// and poll() read what waits. While more events wait than one look reads,
// every name is unknown and changed just now.
class InotifyDirWatch : public WatchBackend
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
    ~InotifyDirWatch() override;
    InotifyDirWatch(const InotifyDirWatch&) = delete;
    InotifyDirWatch& operator=(const InotifyDirWatch&) = delete;

    OpenResult open(const QString& folder);
    // Reads the events that are waiting, without waiting for more.
    DirWatchPoll poll() override;
    void close();
    bool isOpen() const { return m_fd.isOpen(); }

    bool needsRegularLooks() const override { return false; }
    // Calls ready when events wait to be read.
    void setReadyHandler(std::function<void()> ready) override;
    void setReadyPaused(bool paused) override;
    bool comparesListing() const override { return false; }
    bool mayBeWriting(const QByteArray& name) override;
    bool openSeen(const QByteArray& name) const override
    {
        return m_writes.isOpen(name.toStdString());
    }
    bool hasPendingChange() const override { return m_pending.changed || m_pending.lost; }
    bool writersUnknown(const QByteArray& name) const override;
    // Reads nothing itself: events still waiting, which may have come after
    // the kernel's answer, are taken after it.
    void confirmNoWriter(const QByteArray& name) override;
    qint64 lastChangeNs(const QByteArray& name) const override;

private:
    // Reads what waits, in at most maxReads reads, into m_pending and the
    // write state.
    void readWaiting(int maxReads);

    Descriptor m_fd;
    // Declared after m_fd, so that it goes before the descriptor closes.
    std::unique_ptr<ReadableNotifier> m_ready;
    DirWatchPoll m_pending;
    InotifyWriteState m_writes;
    // The last look stopped before all waiting events were read.
    bool m_backlog = false;
};

} // namespace platform
