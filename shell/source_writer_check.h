#pragma once

#include "engine/writer_check.h"
#include "platform/open_writers.h"

#include <QString>

#include <functional>
#include <set>

namespace platform
{
class WatchBackend;
}

// The writer guard of the watched source folder: a file may still be being
// written when the folder's change source says so (inotify: modified and
// not yet closed after writing; a listing: not yet the same for a whole
// listing interval) or when /proc shows a process holding it open for
// writing or mapped shared and writable (which also covers files opened
// before watching began). Without a change source (watching stopped, as a
// run that was already settling goes on after STOP), /proc alone is asked.
//
// Every file that the check holds back is remembered, so that the watcher
// can look again later and report a change once the writer is done: a
// writer that closes raises an inotify event, but a mapping that goes, or
// a file that becomes stable on a listing, does not.
class SourceWriterCheck : public WriterCheck
{
public:
    struct Calls {
        // A file is held back that was not held before.
        std::function<void()> heldBack;
        // Asking the change source read a change that waits to be reported.
        std::function<void()> changeWaiting;
    };
    explicit SourceWriterCheck(Calls calls);

    // The folder being watched and its change source (null while none is open).
    void setSource(const QString& folder, platform::WatchBackend* backend);

    bool mayBeWriting(const QString& path) const override;

    // Asks again about every file held back; true when one of them is now
    // free (or gone), which is worth a change report. Those are forgotten.
    bool recheckHeld();
    bool holdsAny() const { return !m_held.empty(); }
    void forgetHeld() { m_held.clear(); }

private:
    // snapshot: the look at /proc to use, or null for the check's own.
    bool writerSeen(const QString& path, const platform::OpenWriterSnapshot* snapshot) const;

    Calls m_calls;
    QString m_folder;
    platform::WatchBackend* m_backend = nullptr;
    // Asked by a const question: the cache of /proc and the files held back
    // are bookkeeping of this check, not its answer.
    mutable platform::OpenWriterScan m_openWriters;
    mutable std::set<QString> m_held;
};
