#include "shell/linux/source_writer_check.h"

#include "platform/linux/clocks.h"
#include "platform/linux/file_status.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/source_hold.h"
#include "platform/linux/watch_backend.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace
{

// A copy run asks about every file twice (before its copy and before its
// delete): /proc is scanned again when the scan at hand is older than this.
constexpr int64_t kOpenWriterScanAgeNs = 100 * 1000000;

// A held file that inotify or the lease shows written is looked at again
// this often; its writer's close is reported by the change source anyway.
constexpr int64_t kWriterLookEveryNs = SourceWriterCheck::kFirstProcScanNs;

} // namespace

SourceWriterCheck::SourceWriterCheck(Calls calls)
    : m_calls(std::move(calls)), m_openWriters(kOpenWriterScanAgeNs)
{
}

void SourceWriterCheck::setSource(const QString& folder, platform::WatchBackend* backend)
{
    m_folder = QDir::cleanPath(folder);
    m_backend = backend;
}

QByteArray SourceWriterCheck::nameInSource(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || m_folder.isEmpty() || clean.left(slash) != m_folder)
        return {};
    return platform::encodePath(clean.mid(slash + 1));
}

bool SourceWriterCheck::eventsShowWriter(const QByteArray& name)
{
    const bool written = m_backend->mayBeWriting(name);
    // Reading the events may have read a change too: it is reported once
    // the event loop runs, as a poll would have reported it.
    if (m_backend->hasPendingChange() && m_calls.changeWaiting)
        m_calls.changeWaiting();
    return written;
}

bool SourceWriterCheck::writerSeen(const QString& path, const platform::FileIdentity& file,
                                   const platform::OpenWriterSnapshot* snapshot, bool writtenBefore)
{
    const QByteArray name = m_backend ? nameInSource(path) : QByteArray();
    bool written = false;
    bool unknown = false;
    bool opened = false;
    if (!name.isEmpty()) {
        // With a snapshot the caller read the events before it was taken:
        // reading more now could take in a writer that the snapshot, older
        // than its open, does not show.
        written = snapshot ? writtenBefore : eventsShowWriter(name);
        unknown = m_backend->writersUnknown(name);
        opened = m_backend->openSeen(name);
    }
    bool held = false;
    bool complete = false;
    if (snapshot) {
        held = snapshot->holdsOpenForWriting(file.device, file.inode);
        complete = snapshot->complete();
    } else {
        if (written)
            return true;
        // A fresh look at /proc when some process may have opened the file
        // since the last look: inotify saw it opened and not yet closed,
        // events were dropped, or there is no change source to tell. (A
        // listing cannot tell; its stability rule covers a file changed
        // within the last interval.)
        const bool fresh = name.isEmpty() || unknown || opened;
        held = m_openWriters.holdsOpenForWriting(file.device, file.inode, fresh);
        m_procShowsAll = m_openWriters.lastComplete();
        complete = fresh && m_procShowsAll;
    }
    // A look at /proc that saw every process, taken after the events were
    // read, is the kernel's answer: it settles what the events could not
    // (dropped events, closes merged into one). An incomplete look leaves
    // the file to the events and the quiet rule.
    if (!complete)
        return held || written;
    if (!held && !name.isEmpty())
        m_backend->confirmNoWriter(name);
    return held;
}

int64_t SourceWriterCheck::quietLeftNs(const QString& path,
                                       const platform::FileIdentity& file) const
{
    int64_t left = 0;
    const QByteArray name = m_backend ? nameInSource(path) : QByteArray();
    if (!name.isEmpty()) {
        const int64_t last = m_backend->lastChangeNs(name);
        if (last > 0)
            left = std::max(left, last + kQuietNs - platform::monotonicNowNs());
    }
    // The file's own times cover what the change source did not see: a
    // write through another name, a change before watching began. A time
    // in the future (a clock set back, another computer's clock) tells
    // nothing of how long ago the change was.
    const int64_t wallNow = platform::wallNowNs();
    for (const int64_t time : {int64_t(file.changedNs), int64_t(file.modifiedNs)}) {
        if (time <= wallNow)
            left = std::max(left, time + kQuietNs - wallNow);
    }
    return left;
}

void SourceWriterCheck::hold(const QString& path, Reason reason, int64_t dueNs)
{
    const auto [it, added] = m_held.try_emplace(path, Held{reason, dueNs});
    const bool sooner = !added && dueNs < it->second.dueNs;
    if (!added) {
        it->second.reason = reason;
        it->second.dueNs = dueNs;
    }
    if (added && reason == Reason::Writer) {
        // A new writer: /proc is worth looking at soon again.
        m_procScanEveryNs = kFirstProcScanNs;
        m_nextProcScanNs = std::min(m_nextProcScanNs, dueNs);
    }
    if ((added || sooner) && m_calls.heldBack)
        m_calls.heldBack();
}

SourceReadiness SourceWriterCheck::readiness(const std::filesystem::path& file,
                                             const FileIdentity& seenByRun, bool leaseHeld)
{
    const platform::FileIdentity seen = platform::FileIdentity::of(seenByRun);
    // The held files and the change source go by the decoded text.
    const QString path = platform::textFromPath(file);
    const int64_t now = platform::monotonicNowNs();
    if (leaseHeld) {
        // The kernel's answer: nobody has it open for writing. The change
        // source's events are still read, and what they had not settled is
        // settled now.
        const QByteArray name = m_backend ? nameInSource(path) : QByteArray();
        if (!name.isEmpty()) {
            eventsShowWriter(name);
            m_backend->confirmNoWriter(name);
        }
    } else if (writerSeen(path, seen, nullptr)) {
        hold(path, Reason::Writer, now + kWriterLookEveryNs);
        return SourceReadiness::BeingWritten;
    }
    if (const int64_t left = quietLeftNs(path, seen); left > 0) {
        hold(path, Reason::NotQuiet, now + left);
        return SourceReadiness::NotQuietYet;
    }
    m_held.erase(path);
    return SourceReadiness::Ready;
}

void SourceWriterCheck::noteBeingWritten(const std::filesystem::path& path)
{
    hold(platform::textFromPath(path), Reason::Writer,
         platform::monotonicNowNs() + kWriterLookEveryNs);
}

bool SourceWriterCheck::recheckHeld()
{
    const int64_t now = platform::monotonicNowNs();
    bool ready = false;
    struct ForProc {
        std::map<QString, Held>::iterator held;
        platform::FileIdentity file;
        bool written; // what the events said before /proc was looked at
    };
    std::vector<ForProc> forProc;
    for (auto it = m_held.begin(); it != m_held.end();) {
        Held& held = it->second;
        if (held.dueNs > now) {
            ++it;
            continue;
        }
        int error = 0;
        const platform::FileIdentity file = platform::fileStatus(it->first, &error);
        if (!file.isValid() && error == ENOENT) {
            it = m_held.erase(it); // gone: nothing left to wait for
            ready = true;
            continue;
        }
        if (held.reason == Reason::Writer) {
            // The lease first: the kernel answers for every process at the
            // cost of an open, where /proc would read every process.
            platform::SourceHold probe;
            const bool opened = file.isValid() && probe.open(it->first) == 0;
            const platform::LeaseResult lease =
                opened ? probe.lease() : platform::LeaseResult::Unavailable;
            probe.release();
            if (lease == platform::LeaseResult::OpenForWriting) {
                held.dueNs = now + kWriterLookEveryNs;
                ++it;
                continue;
            }
            if (lease == platform::LeaseResult::Unavailable) {
                // /proc, once for every such file; the events are read
                // before it is taken.
                const QByteArray name = m_backend ? nameInSource(it->first) : QByteArray();
                const bool written = !name.isEmpty() && eventsShowWriter(name);
                // A writer the events show ends with an event of its own.
                // A look at /proc could settle it sooner only when it shows
                // every process: a process of another user is hidden there
                // from an ordinary user, and the look costs a read of every
                // process that may be seen.
                if (written && !m_procShowsAll) {
                    held.dueNs = now + kWriterLookEveryNs;
                    ++it;
                    continue;
                }
                forProc.push_back({it, file, written});
                ++it;
                continue;
            }
            held.reason = Reason::NotQuiet; // no writer: only the quiet time is left
        }
        const int64_t left = quietLeftNs(it->first, file);
        if (left > 0) {
            held.reason = Reason::NotQuiet;
            held.dueNs = now + left;
            ++it;
            continue;
        }
        it = m_held.erase(it);
        ready = true;
    }
    if (!forProc.empty()) {
        if (now >= m_nextProcScanNs) {
            // One look at /proc for every file the lease cannot answer for,
            // less and less often while they stay held.
            const platform::OpenWriterSnapshot snapshot = platform::OpenWriterSnapshot::take();
            m_procShowsAll = snapshot.complete();
            bool freed = false;
            for (const ForProc& entry : forProc) {
                if (writerSeen(entry.held->first, entry.file, &snapshot, entry.written)) {
                    entry.held->second.dueNs = now + m_procScanEveryNs;
                    continue;
                }
                m_held.erase(entry.held);
                freed = true;
            }
            ready = ready || freed;
            m_procScanEveryNs =
                freed ? kFirstProcScanNs : std::min(m_procScanEveryNs * 2, kSlowestProcScanNs);
            m_nextProcScanNs = now + m_procScanEveryNs;
        } else {
            for (const ForProc& entry : forProc)
                entry.held->second.dueNs = m_nextProcScanNs;
        }
    }
    return ready;
}

int64_t SourceWriterCheck::nextRecheckInNs() const
{
    if (m_held.empty())
        return -1;
    int64_t due = m_held.begin()->second.dueNs;
    for (const auto& [path, held] : m_held)
        due = std::min(due, held.dueNs);
    return std::max<int64_t>(0, due - platform::monotonicNowNs());
}

void SourceWriterCheck::forgetHeld()
{
    m_held.clear();
    m_procScanEveryNs = kFirstProcScanNs;
    m_nextProcScanNs = 0;
}
