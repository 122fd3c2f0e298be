#pragma once

#include "platform/timer.h"
#include "shell/change_record.h"
#include "shell/directory_watch.h"
#include "shell/folder_listing.h"
#include "shell/source_writer_guard.h"
#include "shell/watch_system.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Watches one folder (not its subfolders) and says when its contents
// changed, for both editions over the system's WatchSystem. It opens the
// folder's change source on its first open tick after start() and opens it
// anew when the folder goes away and comes back, trying every
// watch_timing::kOpenEvery while it cannot; so a folder that does not
// exist yet is watched from the moment it appears. Changes made before the
// source is open are not reported.
//
// The change source is the system's notification, which calls from the
// event loop only when something happened; a folder whose system gives
// none is compared by listing every watch_timing::kListingInterval
// instead. The first change is reported at once, and further changes
// within watch_timing::kReportGap after a report are reported together once
// that gap has passed. A report may stop or restart the watcher.
class FolderWatcher final : public DirectoryWatch
{
public:
    struct Calls {
        // The folder's contents changed.
        std::function<void()> changed;
        // A file that a copy run left for later (being written, or changed
        // too recently) is ready now: a run is due without another settle.
        std::function<void()> heldFilesReady;
        // The folder's change source was opened (after start(), or after
        // the folder came back).
        std::function<void()> opened;
        // The folder does not exist: said once after start() or after the
        // folder went, then opened once it is back.
        std::function<void()> folderMissing;
    };
    struct Options {
        // Compare listings only, as where no notification serves.
        bool listingOnly = false;
    };

    FolderWatcher(TimerSource& timers, WatchSystem& system, Calls calls);
    FolderWatcher(TimerSource& timers, WatchSystem& system, Calls calls, Options options);
    ~FolderWatcher() override;
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    void start(const std::filesystem::path& folder) override;
    void stop() override;
    bool isWatching() const override { return m_watching; }
    WriterCheck& writerCheck() override { return m_guard; }
    void lendToRun() override;
    void takeBackFromRun() override;

    WatchState state() const;
    // Whether the folder is compared by listing.
    bool comparesListing() const { return m_listing.has_value(); }
    SourceWriterGuard& guard() { return m_guard; }
    // How long until every change the watch saw has been quiet for
    // watch_timing::kQuiet (zero or less: it has, or nothing is watched).
    ChangeRecord::Clock::duration quietIn() const;

    // The timers' calls, which tests may make in their place.
    // Opens the source while Opening.
    void onOpenTick();
    // Compares the listing with the one before.
    void onListingTick();
    // Asks again about the held files whose time has come; says
    // heldFilesReady when one of them is ready now.
    void recheckHeldFiles();

private:
    bool openSource();
    void closeSource();
    // The folder went away: open it anew from the next open tick on.
    void lose();
    void onEventsReady();
    void lookAtEvents();
    // Notes what changed in the watch's record; whether any of it is a
    // change of the user's (not the run's own going of the files it moved).
    bool noteChanges(bool changed, bool overflowed, const std::vector<EntryName>& names,
                     const std::vector<EntryName>& removed);
    void onGapEnd();
    void scheduleRecheck();
    void onHeldBack();
    void onChangeWaiting();

    TimerSource& m_timers;
    WatchSystem& m_system;
    Calls m_calls;
    Options m_options;
    std::filesystem::path m_folder;
    bool m_watching = false;
    bool m_busy = false;
    bool m_missingSaid = false;
    // A copy run has the guard and the source to itself.
    bool m_lent = false;
    // What came up while lent: a held file to look at again later, a
    // change read by the writer evidence.
    bool m_recheckWhenBack = false;
    bool m_lookWhenBack = false;
    // Counts start() and stop(), so that code after a report notices that
    // the report stopped or restarted the watcher.
    unsigned m_generation = 0;

    std::unique_ptr<FolderEvents> m_events;
    std::optional<FolderListing> m_listing;
    ListingStability m_stability;
    ChangeRecord m_record;
    SourceWriterGuard m_guard;
    std::unique_ptr<Timer> m_openTimer;
    std::unique_ptr<Timer> m_listingTimer;
    std::unique_ptr<OneShotTimer> m_gapTimer;
    std::unique_ptr<OneShotTimer> m_recheckTimer;
    std::unique_ptr<OneShotTimer> m_lookSoon;
};
