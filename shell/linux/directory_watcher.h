#pragma once

#include "shell/directory_watch.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

class WriterCheck;

// Watches one folder (not its subfolders) and says when its contents
// changed. It opens the folder's change source on its first tick after
// start() and opens it anew when the folder goes away and comes back, so a
// folder that does not exist yet is watched from the moment it appears.
// Changes made before the source is open are not reported.
//
// The change source is inotify where it serves, and a listing comparison
// every 1.5 s on network and FUSE file systems or when inotify cannot be
// had; it is chosen anew at every open. While opening, the watcher tries
// every tenth of a second; once open, an inotify source wakes the program
// only when something happened (it calls the watcher from the event loop).
//
// A report is the signal changed(): the first change is reported at once,
// and further changes within a tenth of a second after a report are
// reported together once that tenth has passed. A slot may stop or restart
// the watcher.

class DirectoryWatcher : public QObject, public DirectoryWatch
{
    Q_OBJECT
public:
    struct Options {
        // Compare listings only, as where inotify cannot be had.
        bool listingOnly = false;
    };

    explicit DirectoryWatcher(QObject* parent = nullptr);
    explicit DirectoryWatcher(Options options, QObject* parent = nullptr);
    ~DirectoryWatcher() override;

    // Watches folder from the next tick on; a watch already running stops
    // first.
    void start(const std::filesystem::path& folder) override;
    void start(const QString& folder);
    // Stops watching; harmless when not watching.
    void stop() override;

    // From start() until stop(), whether or not the folder is open.
    bool isWatching() const override;
    WatchState state() const;
    // Whether the folder is compared by listing (network or FUSE file
    // system, or inotify not to be had).
    bool comparesListing() const;

    // Tells whether a file of the watched folder is ready to move, for the
    // copy run. It lives as long as the watcher.
    WriterCheck& writerCheck() override;
    void lendToRun() override;
    void takeBackFromRun() override;

    // One tick as the opening timer makes it, for tests: opens the source
    // while Opening; reads an inotify source; counts towards the next
    // listing comparison (every kListingEveryTicks ticks).
    void tick();
    // Asks again about the files the writer check held back whose time has
    // come, as the watcher's own timer does when the next one is due; says
    // heldFilesReady() when one of them is ready now. For tests.
    void recheckHeldFiles();

    // Ticks between two listing comparisons (15 ticks: 1.5 s).
    static constexpr int kListingEveryTicks = 15;

signals:
    // The folder's contents changed.
    void changed();
    // A file that a copy run left for later (being written, or changed too
    // recently) is ready now: a run is due, without another settle wait.
    void heldFilesReady();
    // The folder's change source was opened (after start(), or after the
    // folder came back).
    void opened();
    // The folder does not exist: said once after start() or after the
    // folder went, then opened() once it is back.
    void folderMissing();

private:
    struct State;
    std::unique_ptr<State> d;

    bool openSource();
    void closeSource();
    // Looks at the source and reports what it found.
    void lookAndReport();
    // The source has something to look at (called from the event loop).
    void onReady();
};
