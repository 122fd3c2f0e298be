#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Watches one folder (not its subfolders) and says when its contents
// changed. It opens the folder's change source on its first tick after
// start() and opens it anew when the folder goes away and comes back, so a
// folder that does not exist yet is watched from the moment it appears.
// Changes made before the source is open are not reported.
//
// A report is the signal changed(); one tick that found several changes
// reports once. A slot may stop or restart the watcher.

enum class WatchState { Stopped, Opening, Watching };

class DirectoryWatcher : public QObject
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
    void start(const QString& folder);
    // Stops watching; harmless when not watching.
    void stop();

    // From start() until stop(), whether or not the folder is open.
    bool isWatching() const;
    WatchState state() const;
    // Whether the folder is compared by listing as well (network file
    // system, or inotify not to be had).
    bool comparesListing() const;

    // One tick of the watcher's timer; tests drive it directly.
    void tick();

    // Ticks between two listing comparisons (15 ticks: 1.5 s).
    static constexpr int kListingEveryTicks = 15;

signals:
    // The folder's contents changed.
    void changed();

private:
    struct State;
    std::unique_ptr<State> d;
};
