#pragma once

#include "engine/writer_check.h"
#include "platform/linux/file_identity.h"
#include "platform/linux/open_writers.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

namespace platform
{
class WatchBackend;
}

// The writer guard of the watched source folder. A file is ready to move
// when
// - no writer is at work on it: the kernel's answer when the run holds a
//   read lease on it (refused while any process of any user has it open
//   for writing); otherwise the folder's change source (inotify: written
//   and not yet closed after writing; a listing: not yet the same for a
//   whole listing interval) and /proc (descriptors open for writing,
//   shared writable mappings, which also covers files opened before
//   watching began); and
// - it has been quiet for kQuietMs: its last change (an event of the
//   change source, its modification or status change time) lies at least
//   that far back, whatever the phase of the settle timers, so that a
//   writer that closes between chunks is not cut short by its pauses.
// Without a change source (watching stopped, as a run that was already
// settling goes on after STOP), the lease, /proc and the file's times are
// asked.
//
// Every file that is not ready is remembered, so that the watcher can look
// again later and ask for a run once it is: a writer that closes raises an
// inotify event, but a mapping that goes, a file that becomes quiet, or a
// listing that stays the same does not.
class SourceWriterCheck : public WriterCheck
{
public:
    // How long a file must have stayed unchanged before it moves: the
    // longest quiet time the settle timers can give.
    static constexpr int64_t kQuietNs = int64_t(1250) * 1000000;
    // Looks at /proc for held files no more often than this at first, then
    // less and less often, down to once every kSlowestProcScanNs, while
    // nothing changes.
    static constexpr int64_t kFirstProcScanNs = int64_t(1500) * 1000000;
    static constexpr int64_t kSlowestProcScanNs = int64_t(10000) * 1000000;

    struct Calls {
        // A file is held back that was not held before, or held for a
        // shorter time than before.
        std::function<void()> heldBack;
        // Asking the change source read a change that waits to be reported.
        std::function<void()> changeWaiting;
    };
    explicit SourceWriterCheck(Calls calls);

    // The folder being watched and its change source (null while none is open).
    void setSource(const QString& folder, platform::WatchBackend* backend);

    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                              bool leaseHeld) override;
    void noteBeingWritten(const std::filesystem::path& path) override;

    // Asks again about the held files whose time has come: the lease first,
    // /proc only for files the lease cannot answer for. True when one of
    // them is ready now (or gone), which is worth a copy run; those are
    // forgotten.
    bool recheckHeld();
    // Nanoseconds until the next recheck is due (0: now), or -1 when no file
    // is held.
    int64_t nextRecheckInNs() const;
    bool holdsAny() const { return !m_held.empty(); }
    void forgetHeld();

private:
    enum class Reason { Writer, NotQuiet };
    struct Held {
        Reason reason = Reason::Writer;
        int64_t dueNs = 0; // monotonic time of its next look
    };
    // Whether the change source's events show a writer at work on the
    // entry name of the watched folder; reads the events first.
    bool eventsShowWriter(const QByteArray& name);
    // What the change source and /proc say of a file the run has no lease
    // on; snapshot: the look at /proc to use, taken after the caller read
    // the events (which said writtenBefore), or null for the check's own.
    bool writerSeen(const QString& path, const platform::FileIdentity& file,
                    const platform::OpenWriterSnapshot* snapshot, bool writtenBefore = false);
    // Nanoseconds until the file has been quiet long enough, 0 when it has.
    int64_t quietLeftNs(const QString& path, const platform::FileIdentity& file) const;
    void hold(const QString& path, Reason reason, int64_t dueNs);
    // The entry name of path in the watched folder, or empty when it is not
    // a file of that folder.
    QByteArray nameInSource(const QString& path) const;

    Calls m_calls;
    QString m_folder;
    platform::WatchBackend* m_backend = nullptr;
    platform::OpenWriterScan m_openWriters;
    std::map<QString, Held> m_held;
    int64_t m_procScanEveryNs = kFirstProcScanNs;
    int64_t m_nextProcScanNs = 0;
    // Whether the latest look at /proc saw every process (as root).
    bool m_procShowsAll = true;
};
