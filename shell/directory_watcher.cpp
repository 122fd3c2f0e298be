// The directory watcher: a 100 ms timer whose ticks open the folder's change
// source (Opening) and then look at it without waiting (Watching).
#include "shell/directory_watcher.h"

#include "platform/dir_watch_inotify.h"
#include "platform/dir_watch_poll.h"
#include "platform/fs_kind.h"

#include <QTimer>

namespace
{
constexpr int kTickMs = 100;
} // namespace

struct DirectoryWatcher::State {
    Options options;
    QTimer timer;
    QString folder;
    bool watching = false;
    bool open = false;
    bool busy = false;
    platform::InotifyDirWatch notify;
    platform::ListingDirWatch listing;
    int ticksSinceListing = 0;
    // Counts start() and stop() calls, so that a tick notices when its
    // report stopped or restarted the watcher.
    unsigned generation = 0;

    void close()
    {
        notify.close();
        listing.close();
        open = false;
    }

    // Opens inotify on the folder, and the listing comparison where inotify
    // alone is not enough. False when the folder cannot be watched yet.
    bool openSource()
    {
        using Open = platform::InotifyDirWatch::OpenResult;
        const Open opened = options.listingOnly ? Open::InotifyUnavailable : notify.open(folder);
        if (opened == Open::FolderUnavailable)
            return false;
        if (opened == Open::InotifyUnavailable || platform::isNetworkFileSystem(folder)) {
            if (!listing.open(folder)) {
                notify.close();
                return false;
            }
            ticksSinceListing = 0;
        }
        open = true;
        return true;
    }

    // What came since the previous tick.
    platform::DirWatchPoll look()
    {
        platform::DirWatchPoll found;
        if (notify.isOpen())
            found = notify.poll();
        if (listing.isOpen() && ++ticksSinceListing >= kListingEveryTicks) {
            ticksSinceListing = 0;
            const platform::DirWatchPoll listed = listing.poll();
            found.changed = found.changed || listed.changed;
            found.lost = found.lost || listed.lost;
        }
        return found;
    }
};

DirectoryWatcher::DirectoryWatcher(QObject* parent) : DirectoryWatcher(Options{}, parent) {}

DirectoryWatcher::DirectoryWatcher(Options options, QObject* parent)
    : QObject(parent), d(std::make_unique<State>())
{
    d->options = options;
    d->timer.setTimerType(Qt::PreciseTimer);
    d->timer.setInterval(kTickMs);
    connect(&d->timer, &QTimer::timeout, this, &DirectoryWatcher::tick);
}

DirectoryWatcher::~DirectoryWatcher() = default;

void DirectoryWatcher::start(const QString& folder)
{
    stop();
    ++d->generation;
    d->folder = folder;
    d->busy = false;
    d->open = false;
    d->timer.start();
    d->watching = true;
}

void DirectoryWatcher::stop()
{
    ++d->generation;
    d->close();
    d->timer.stop();
    d->watching = false;
}

bool DirectoryWatcher::isWatching() const
{
    return d->watching;
}

WatchState DirectoryWatcher::state() const
{
    if (!d->watching)
        return WatchState::Stopped;
    return d->open ? WatchState::Watching : WatchState::Opening;
}

bool DirectoryWatcher::comparesListing() const
{
    return d->listing.isOpen();
}

void DirectoryWatcher::tick()
{
    if (d->busy || !d->watching)
        return;
    d->busy = true;
    if (!d->open) {
        d->openSource();
    } else {
        const platform::DirWatchPoll found = d->look();
        const unsigned generation = d->generation;
        if (found.changed)
            emit changed();
        // The folder went away: open it anew from the next tick on.
        if (found.lost && generation == d->generation)
            d->close();
    }
    d->busy = false;
}
