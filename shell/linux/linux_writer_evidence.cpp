#include "shell/linux/linux_writer_evidence.h"

#include "platform/linux/file_status.h"
#include "platform/linux/read_lease.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/linux/linux_watch_system.h"
#include "shell/watch_timing.h"

#include <algorithm>
#include <cerrno>

namespace
{

// A copy run asks about every file twice (before its copy and before its
// delete): /proc is read again when the look at hand is older than this.
constexpr int64_t kOpenWriterScanAgeNs = 100 * 1000000;

platform::FileIdentity statusOf(const std::filesystem::path& file, int* error)
{
    return platform::fileStatus(file, error);
}

} // namespace

LinuxWriterEvidence::LinuxWriterEvidence() : m_openWriters(kOpenWriterScanAgeNs) {}

void LinuxWriterEvidence::setSource(const std::filesystem::path& folder, FolderEvents* events,
                                    bool listing)
{
    m_folder = LinuxWatchSystem::folderKey(folder);
    m_inotify = dynamic_cast<platform::InotifyDirWatch*>(events);
    m_listing = listing;
}

std::optional<std::string>
LinuxWriterEvidence::nameInSource(const std::filesystem::path& file) const
{
    if ((!m_inotify && !m_listing) || m_folder.empty() || !file.has_filename() ||
        !LinuxWatchSystem::sameFolderKey(file.parent_path(), m_folder))
        return std::nullopt;
    return file.filename().native();
}

bool LinuxWriterEvidence::eventsShowWriter(const std::string& name)
{
    return m_inotify && m_inotify->mayBeWriting(name);
}

bool LinuxWriterEvidence::writerSeen(const std::filesystem::path& file,
                                     const platform::FileIdentity& identity,
                                     const platform::OpenWriterSnapshot* snapshot,
                                     bool writtenBefore)
{
    const std::optional<std::string> name = nameInSource(file);
    bool written = false;
    bool unknown = false;
    bool opened = false;
    if (name && m_inotify) {
        // With a snapshot the caller read the events before it was taken:
        // reading more now could take in a writer that the snapshot, older
        // than its open, does not show.
        written = snapshot ? writtenBefore : eventsShowWriter(*name);
        unknown = m_inotify->writersUnknown(*name);
        opened = m_inotify->openSeen(*name);
    }
    bool held = false;
    bool complete = false;
    if (snapshot) {
        held = snapshot->holdsOpenForWriting(identity.device, identity.inode);
        complete = snapshot->complete();
    } else {
        if (written)
            return true;
        // A fresh look at /proc when some process may have opened the file
        // since the last look: inotify saw it opened and not yet closed,
        // events were dropped, or there is no change source to tell. (A
        // listing cannot tell; its stability rule covers a file changed
        // within the last interval.)
        const bool fresh = !name || unknown || opened;
        held = m_openWriters.holdsOpenForWriting(identity.device, identity.inode, fresh);
        m_procShowsAll = m_openWriters.lastComplete();
        complete = fresh && m_procShowsAll;
    }
    // A look at /proc that saw every process, taken after the events were
    // read, is the kernel's answer. An incomplete look leaves the file to
    // the events and the quiet rule.
    if (!complete)
        return held || written;
    if (!held && name && m_inotify)
        m_inotify->confirmNoWriter(*name);
    return held;
}

bool LinuxWriterEvidence::writerSeen(const std::filesystem::path& file, const FileIdentity& seen)
{
    const platform::FileIdentity identity = platform::FileIdentity::of(seen);
    // The events first: what they show after the lease's answer is taken
    // after it.
    const std::optional<std::string> name = nameInSource(file);
    if (name && m_inotify && eventsShowWriter(*name))
        return true;
    // Where the events cannot tell (the file was opened and not closed
    // since, events were dropped, no change source tells of it), the
    // kernel is asked afresh: the lease first, its answer for every process
    // of every user at the cost of an open, where /proc would read every
    // process; for the very file the run opened only.
    const bool eventsTell =
        name && (!m_inotify || (!m_inotify->writersUnknown(*name) && !m_inotify->openSeen(*name)));
    platform::FileIdentity asked;
    const platform::LeaseResult lease =
        eventsTell ? platform::LeaseResult::Unavailable : platform::askReadLease(file, &asked);
    if (lease != platform::LeaseResult::Unavailable && identity.isValid() &&
        asked.sameFile(identity)) {
        if (lease == platform::LeaseResult::OpenForWriting)
            return true;
        if (name && m_inotify)
            m_inotify->confirmNoWriter(*name);
        return false;
    }
    return writerSeen(file, identity, nullptr, false);
}

void LinuxWriterEvidence::noWriterNow(const std::filesystem::path& file)
{
    // The events are still read, and what they had not settled is settled.
    if (const std::optional<std::string> name = nameInSource(file); name && m_inotify) {
        eventsShowWriter(*name);
        m_inotify->confirmNoWriter(*name);
    }
}

void LinuxWriterEvidence::recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now)
{
    struct ForProc {
        WriterRecheck* asked;
        platform::FileIdentity file;
        bool written; // what the events said before /proc was looked at
    };
    std::vector<ForProc> forProc;
    for (WriterRecheck& asked : files) {
        int error = 0;
        const platform::FileIdentity file = statusOf(asked.file, &error);
        // The lease first: the kernel answers for every process at the cost
        // of an open, where /proc would read every process.
        const platform::LeaseResult lease = file.isValid() ? platform::askReadLease(asked.file)
                                                           : platform::LeaseResult::Unavailable;
        if (lease == platform::LeaseResult::OpenForWriting) {
            asked.askAgainAt = now + watch_timing::kWriterLookEvery;
            continue;
        }
        if (lease != platform::LeaseResult::Unavailable)
            continue; // no writer
        // /proc, once for every such file; the events are read before it
        // is taken.
        const std::optional<std::string> name = nameInSource(asked.file);
        const bool written = name && eventsShowWriter(*name);
        // A writer the events show ends with an event of its own. A look at
        // /proc could settle it sooner only when it shows every process.
        if (written && !m_procShowsAll) {
            asked.askAgainAt = now + watch_timing::kWriterLookEvery;
            continue;
        }
        forProc.push_back({&asked, file, written});
    }
    if (forProc.empty())
        return;
    if (now < m_nextProcScan) {
        for (const ForProc& entry : forProc)
            entry.asked->askAgainAt = m_nextProcScan;
        return;
    }
    // One look at /proc for every file the lease cannot answer for, less
    // and less often while they stay held.
    const platform::OpenWriterSnapshot snapshot = platform::OpenWriterSnapshot::take();
    m_procShowsAll = snapshot.complete();
    bool freed = false;
    for (const ForProc& entry : forProc) {
        if (writerSeen(entry.asked->file, entry.file, &snapshot, entry.written)) {
            entry.asked->askAgainAt = now + m_procScanEvery;
            continue;
        }
        freed = true;
    }
    m_procScanEvery = freed ? Clock::duration(watch_timing::kWriterLookEvery)
                            : std::min<Clock::duration>(m_procScanEvery * 2, kSlowestProcScan);
    m_nextProcScan = now + m_procScanEvery;
}

void LinuxWriterEvidence::newWriterHeld(Clock::time_point due)
{
    // A new writer: /proc is worth looking at soon again.
    m_procScanEvery = watch_timing::kWriterLookEvery;
    m_nextProcScan = std::min(m_nextProcScan, due);
}

void LinuxWriterEvidence::forgetHeld()
{
    m_procScanEvery = watch_timing::kWriterLookEvery;
    m_nextProcScan = {};
}

std::optional<WriterEvidence::Clock::time_point>
LinuxWriterEvidence::lastChangeSeen(const std::filesystem::path& file)
{
    const std::optional<std::string> name = nameInSource(file);
    if (!name || !m_inotify)
        return std::nullopt;
    const int64_t last = m_inotify->lastChangeNs(*name);
    if (last <= 0)
        return std::nullopt;
    // inotify's times are CLOCK_MONOTONIC, as the steady clock is here.
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(last)));
}

std::vector<WriterEvidence::WallClock::time_point>
LinuxWriterEvidence::changeTimes(const std::filesystem::path& file, const FileIdentity* seen)
{
    const platform::FileIdentity identity =
        seen ? platform::FileIdentity::of(*seen) : statusOf(file, nullptr);
    if (!identity.isValid())
        return {};
    return {LinuxWatchSystem::wallTime(identity.changedNs),
            LinuxWatchSystem::wallTime(identity.modifiedNs)};
}

bool LinuxWriterEvidence::isGone(const std::filesystem::path& file)
{
    int error = 0;
    const platform::FileIdentity identity = statusOf(file, &error);
    return !identity.isValid() && error == ENOENT;
}
