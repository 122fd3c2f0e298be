#pragma once

#include "engine/file_identity.h"
#include "shell/folder_listing.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the directory watch and its writer guard need of one system. The
// rules (when to open, report, compare, hold and ask again) are the core's
// (shell/folder_watcher.h, shell/source_writer_guard.h); each system gives
// its change notification, its listing and its evidence of writers.

// An open change notification on one folder (not its subfolders).
class FolderEvents
{
public:
    struct Found {
        // Something in the folder changed (or too much to tell).
        bool changed = false;
        // More changed than the system could tell: every name may have.
        bool overflowed = false;
        // The notification no longer watches the folder (deleted, moved
        // away, unmounted): it is to be opened anew.
        bool lost = false;
        // The entry names that changed, as the system spelled them (a
        // change without names: any name may have).
        std::vector<EntryName> names;
        // Those of them that left the folder (deleted, moved away).
        std::vector<EntryName> removed;
    };

    virtual ~FolderEvents() = default;
    // Calls ready from the event loop whenever something waits, from now
    // until the events close. ready may destroy them.
    virtual void setReadyHandler(std::function<void()> ready) = 0;
    // While paused, ready is not called; once resumed, what came meanwhile
    // calls it at once.
    virtual void setReadyPaused(bool paused) = 0;
    // What came since the last look; never blocks.
    virtual Found collect() = 0;
    // Asking the writer evidence read a change that collect() hands out.
    virtual bool changeWaiting() const { return false; }
};

// A held file whose writer the guard asks about again.
struct WriterRecheck {
    std::filesystem::path file;
    // Set by the evidence: when to ask again, the writer still at work;
    // nothing when no writer is seen any more.
    std::optional<std::chrono::steady_clock::time_point> askAgainAt;
};

// What the system tells of a file's writers and changes.
class WriterEvidence
{
public:
    using Clock = std::chrono::steady_clock;
    using WallClock = std::chrono::system_clock;

    virtual ~WriterEvidence() = default;
    // The watched folder and its open notification (null: none, or it is
    // compared by listing, listing true).
    virtual void setSource(const std::filesystem::path& folder, FolderEvents* events,
                           bool listing) = 0;
    // Whether a writer may be at work on file, asked without the run's
    // lease; seen: the file as the run opened it.
    virtual bool writerSeen(const std::filesystem::path& file, const FileIdentity& seen) = 0;
    // The run holds its lease on file: no process has it open for writing.
    virtual void noWriterNow(const std::filesystem::path& file) = 0;
    // Asks again about held files that a writer had: sets each one's
    // askAgainAt.
    virtual void recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now) = 0;
    // A file is held as written that was not held so before.
    virtual void newWriterHeld(Clock::time_point due) { (void)due; }
    // No file is held any more.
    virtual void forgetHeld() {}
    // The latest change of the file that the system's own record of the
    // notification shows, beside the watch's record; nothing: none.
    virtual std::optional<Clock::time_point> lastChangeSeen(const std::filesystem::path& file)
    {
        (void)file;
        return std::nullopt;
    }
    // The file's own change times by the wall clock (last write, status
    // change); seen: as the run opened it, or null to ask the system.
    // Empty when they cannot be asked.
    virtual std::vector<WallClock::time_point> changeTimes(const std::filesystem::path& file,
                                                           const FileIdentity* seen) = 0;
    // Whether the file is gone (not merely unreadable).
    virtual bool isGone(const std::filesystem::path& file) = 0;
};

// Opening a folder's notification, its listing, and how the system names
// things.
class WatchSystem
{
public:
    enum class Opening {
        Opened,
        // Not there, not a folder, or not to be opened now.
        Missing,
        // There, but without a notification that serves: compare listings.
        Refused,
    };
    enum class Look { Present, Gone, Unknown };

    virtual ~WatchSystem() = default;
    virtual Opening openEvents(const std::filesystem::path& folder,
                               std::unique_ptr<FolderEvents>& events) = 0;
    // The folder's entries other than subfolders, by key; nothing when it
    // cannot be listed.
    virtual std::optional<FolderListing> list(const std::filesystem::path& folder) = 0;
    // How one entry looks now, for the listing's rule.
    virtual Look lookAt(const std::filesystem::path& file, ListingEntry& entry) = 0;
    virtual bool folderExists(const std::filesystem::path& folder) = 0;
    // The key under which the system tells entry names apart.
    virtual EntryName nameKey(const EntryName& name) const = 0;
    // Whether a and b name the same folder.
    virtual bool sameFolder(const std::filesystem::path& a,
                            const std::filesystem::path& b) const = 0;
    virtual WriterEvidence& writers() = 0;
};
