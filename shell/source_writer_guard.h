#pragma once

#include "engine/writer_check.h"
#include "shell/change_record.h"
#include "shell/folder_listing.h"
#include "shell/watch_system.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

// The writer guard of the watched source folder. A file is ready to move
// when
// - no writer is at work on it: the run's lease says so, or else the
//   system's evidence (shell/watch_system.h) and, in a folder compared by
//   listing, the listing's rule (a whole interval looking the same); and
// - it has been quiet for watch_timing::kQuiet: its last change (seen by
//   the watch, or by its own times) lies at least that far back, whatever
//   the phase of the settle timers, so that a writer that closes between
//   chunks is not cut short by its pauses.
//
// Every file that is not ready is remembered and asked about again when
// its time comes, so that the watcher can ask for a run once it is ready:
// a file that merely becomes quiet, or a writer whose mapping goes, raises
// no change.
//
// The copy run asks from a thread of its own while the watch is lent to
// it; the watcher touches the guard only while it is not.
class SourceWriterGuard final : public WriterCheck
{
public:
    using Clock = std::chrono::steady_clock;

    struct Calls {
        // The time now (the event loop's clock).
        std::function<Clock::time_point()> now;
        // A file is held that was not held before, or for a shorter time
        // than before (called on the asking thread).
        std::function<void()> heldBack;
        // Asking the evidence read a change that waits to be reported.
        std::function<void()> changeWaiting;
    };
    SourceWriterGuard(WatchSystem& system, Calls calls);

    // The watched folder and what the watch has of it; all null while no
    // source is open.
    void setSource(const std::filesystem::path& folder, FolderEvents* events,
                   const ChangeRecord* record, const ListingStability* listing);

    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                              bool leaseHeld) override;
    void noteBeingWritten(const std::filesystem::path& path) override;

    // Asks again about the held files whose time has come; true when one
    // of them is ready now (or gone), which is worth a copy run. Those are
    // forgotten.
    bool recheckHeld();
    // How long until the next held file is due (zero: now); nothing when
    // none is held.
    std::optional<Clock::duration> nextRecheckIn() const;
    bool holdsAny() const { return !m_held.empty(); }
    void forgetHeld();

    // A copy run begins: from now until the next one, the guard remembers
    // the files it let the run move, so that their going is known as the
    // run's own doing and not a change of the user's.
    void beginRun() { m_movedByRun.clear(); }
    // Whether the run let the entry of key go.
    bool movedByRun(const EntryName& key) const { return m_movedByRun.contains(key); }

private:
    enum class Reason { Writer, NotQuiet };
    struct Held {
        std::filesystem::path path;
        Reason reason = Reason::Writer;
        Clock::time_point due;
    };
    // The entry's key when path is a file of the watched folder with a
    // source open; nothing otherwise.
    std::optional<EntryName> keyInSource(const std::filesystem::path& path) const;
    bool listingShowsWriter(const std::filesystem::path& path) const;
    // How long until the file has been quiet long enough (zero: it has).
    Clock::duration quietLeft(const std::filesystem::path& path, const FileIdentity* seen);
    void hold(const std::filesystem::path& path, Reason reason, Clock::time_point due);
    void sayWaitingChange();

    WatchSystem& m_system;
    WriterEvidence& m_evidence;
    Calls m_calls;
    std::filesystem::path m_folder;
    FolderEvents* m_events = nullptr;
    const ChangeRecord* m_record = nullptr;
    const ListingStability* m_listing = nullptr;
    // By the path's key.
    std::map<EntryName, Held> m_held;
    // The keys of the entries of the watched folder found ready since the
    // run began.
    std::set<EntryName> m_movedByRun;
};
