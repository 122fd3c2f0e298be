#pragma once

#include "shell/directory_watch.h"
#include "shell/windows/change_record.h"
#include "shell/windows/event_loop.h"
#include "shell/windows/folder_change_source.h"
#include "shell/windows/folder_listing.h"
#include "shell/windows/source_writer_check.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

enum class WatchState { Stopped, Opening, Watching };

// Watches one folder (not its subfolders) on the event loop and says when
// its contents changed. It opens the folder's change source at start() and
// opens it anew when the folder goes away and comes back, trying every
// tenth of a second while it cannot; so a folder that does not exist yet is
// watched from the moment it appears. Changes made before the source is
// open are not reported.
//
// The change source is the system's notification (ReadDirectoryChangesW),
// which wakes the loop only when something happened, with a second one on
// the parent folder that tells when the folder itself goes; a folder that gives
// none (some shares) is compared by listing every 1.5 s instead, as the
// Linux edition does on network folders.
//
// The first change is reported at once, and further changes within a tenth
// of a second after a report are reported together once that tenth has
// passed. A report may stop or restart the watcher.
class WindowsDirectoryWatcher final : public DirectoryWatch
{
public:
    static constexpr std::chrono::milliseconds kOpenEvery{100};
    static constexpr std::chrono::milliseconds kReportGap{100};
    static constexpr std::chrono::milliseconds kListingEvery{1500};

    struct Calls {
        // The folder's contents changed.
        std::function<void()> changed;
        // A file that a copy run left for later (being written, or changed
        // too recently) is ready now: a run is due without another settle.
        std::function<void()> heldFilesReady;
    };
    struct Options {
        // Compare listings only, as for a folder that gives no notification.
        bool listingOnly = false;
    };

    WindowsDirectoryWatcher(EventLoop& loop, Calls calls);
    WindowsDirectoryWatcher(EventLoop& loop, Calls calls, Options options);
    ~WindowsDirectoryWatcher() override;
    WindowsDirectoryWatcher(const WindowsDirectoryWatcher&) = delete;
    WindowsDirectoryWatcher& operator=(const WindowsDirectoryWatcher&) = delete;

    void start(const std::filesystem::path& folder) override;
    void stop() override;
    bool isWatching() const override { return m_watching; }
    WriterCheck& writerCheck() override { return m_check; }
    void lendToRun() override;
    void takeBackFromRun() override;

    WatchState state() const;
    // Whether the folder is compared by listing.
    bool comparesListing() const { return m_listing.has_value(); }

private:
    // A timer of the loop's schedule, owned here.
    class OwnTimer;

    bool openSource();
    void closeSource();
    void onOpenTick();
    void onSignalled();
    void onParentSignalled();
    void watchParent();
    void onListingTick();
    void onGapTick();
    void onRecheckTick();
    void report();
    void lose();
    void scheduleRecheck();

    EventLoop& m_loop;
    Calls m_calls;
    Options m_options;
    std::filesystem::path m_folder;
    bool m_watching = false;
    bool m_lent = false;
    // Ticks that came while lent, made up for when taken back.
    bool m_openMissed = false;
    bool m_listingMissed = false;
    bool m_reportWaiting = false;
    // Counts start() and stop(), so that code after a report notices
    // that the report stopped or restarted the watcher.
    unsigned m_generation = 0;

    std::unique_ptr<FolderChangeSource> m_source;
    std::optional<EventLoop::WaitId> m_wait;
    // The folder's own name in its parent: a folder deleted or renamed
    // away tells its own handle nothing.
    std::unique_ptr<FolderChangeSource> m_parentSource;
    std::optional<EventLoop::WaitId> m_parentWait;
    std::optional<FolderListing> m_listing;
    std::unique_ptr<ChangeRecord> m_changes;
    SourceWriterCheck m_check;
    std::unique_ptr<OwnTimer> m_openTimer;
    std::unique_ptr<OwnTimer> m_listingTimer;
    std::unique_ptr<OwnTimer> m_gapTimer;
    std::unique_ptr<OwnTimer> m_recheckTimer;
};
