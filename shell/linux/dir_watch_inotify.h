#pragma once

#include "platform/linux/descriptor.h"
#include "platform/linux/dir_watch_result.h"
#include "platform/linux/inotify_write_state.h"
#include "platform/linux/readable_notifier.h"
#include "shell/watch_system.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct inotify_event;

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
class InotifyDirWatch final : public FolderEvents
{
public:
    enum class OpenResult {
        Opened,
        // The folder is missing, not a folder or not accessible.
        FolderUnavailable,
        // inotify itself cannot be had (its per-user limits are exhausted).
        InotifyUnavailable,
    };

    // notifiers: the event loop's, which call the ready handler; none: the
    // owner polls.
    explicit InotifyDirWatch(ReadableNotifiers* notifiers = nullptr) : m_notifiers(notifiers) {}
    ~InotifyDirWatch() override;
    InotifyDirWatch(const InotifyDirWatch&) = delete;
    InotifyDirWatch& operator=(const InotifyDirWatch&) = delete;

    OpenResult open(const std::filesystem::path& folder);
    // Reads the events that are waiting, without waiting for more.
    DirWatchPoll poll();
    // As poll(), for the watcher: inotify names no entry of its own.
    Found collect() override;
    void close();
    bool isOpen() const { return m_fd.isOpen(); }

    // Calls ready when events wait to be read.
    void setReadyHandler(std::function<void()> ready) override;
    void setReadyPaused(bool paused) override;
    bool changeWaiting() const override { return hasPendingChange(); }

    // Whether, by the events, a writer may still be at work on the entry
    // name of the folder. Reads what waits first; a change found so is kept
    // for the next poll().
    bool mayBeWriting(const std::string& name);
    // Whether the entry was seen opened, by any process, and not yet closed
    // since watching began.
    bool openSeen(const std::string& name) const { return m_writes.isOpen(name); }
    // A change was found by mayBeWriting() and not yet handed out by poll().
    bool hasPendingChange() const { return m_pending.changed || m_pending.lost; }
    // Whether the events cannot tell about the entry's writers (events were
    // dropped since its last known state): only a fresh answer of the
    // kernel (a lease, /proc), or a whole quiet time, may free it.
    bool writersUnknown(const std::string& name) const;
    // A fresh answer of the kernel found no writer of the entry now. Reads
    // nothing itself: events still waiting, which may have come after the
    // kernel's answer, are taken after it.
    void confirmNoWriter(const std::string& name);
    // Monotonic time (CLOCK_MONOTONIC, ns) of the latest change seen of the
    // entry (dropped events count as a change of every entry), 0 for none.
    int64_t lastChangeNs(const std::string& name) const;

private:
    // Reads what waits, in at most maxReads reads, into m_pending and the
    // write state.
    void readWaiting(int maxReads);
    // Notes the entry an event names among what changed.
    void noteNames(const inotify_event& event, const char* name);

    ReadableNotifiers* m_notifiers = nullptr;
    Descriptor m_fd;
    // Declared after m_fd, so that it goes before the descriptor closes.
    std::unique_ptr<ReadableNotifier> m_ready;
    DirWatchPoll m_pending;
    // The entries that changed since the last look, and those that left.
    std::vector<std::string> m_names;
    std::vector<std::string> m_removed;
    bool m_unnamedChange = false;
    bool m_overflowed = false;
    InotifyWriteState m_writes;
    // The last look stopped before all waiting events were read.
    bool m_backlog = false;
};

} // namespace platform
