// The directory watcher: startWatch, stopWatch and the timer's tick.
#include "shell/dir_watcher.h"

#include "platform/dir_watch_inotify.h"
#include "platform/dir_watch_poll.h"
#include "platform/fs_kind.h"
#include "shell/program.h"
#include "window/main_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace
{

constexpr int kTickMs = 100;

bool bBusy = false;
bool bOpen = false;
bool lSubtree = false; // recorded; only the folder itself is ever watched
QString sWatchPath;
QPointer<QTimer> lTimer;
platform::InotifyDirWatch gNotify;
platform::ListingDirWatch gListing;
int gTicksSinceListing = 0;
// Counts startWatch and stopWatch calls, so that a tick notices when its
// report stopped or restarted the watcher.
unsigned gGeneration = 0;

std::function<void()> gReportHook;
bool gListingOnly = false;

void closeNotification()
{
    gNotify.close();
    gListing.close();
    bOpen = false;
}

void report()
{
    if (gReportHook)
        gReportHook();
    else if (gMainWindow)
        gMainWindow->onFolderChanged();
}

// First phase: open inotify on the folder, and the listing comparison where
// inotify alone is not enough. False when the folder cannot be watched yet.
bool openNotification()
{
    using Open = platform::InotifyDirWatch::OpenResult;
    const Open opened = gListingOnly ? Open::InotifyUnavailable : gNotify.open(sWatchPath);
    if (opened == Open::FolderUnavailable)
        return false;
    if (opened == Open::InotifyUnavailable || platform::isNetworkFileSystem(sWatchPath)) {
        if (!gListing.open(sWatchPath)) {
            gNotify.close();
            return false;
        }
        gTicksSinceListing = 0;
    }
    bOpen = true;
    return true;
}

// Second phase: look at what came since the previous tick.
void lookForChanges()
{
    platform::DirWatchPoll found;
    if (gNotify.isOpen())
        found = gNotify.poll();
    if (gListing.isOpen() && ++gTicksSinceListing >= kListingEveryTicks) {
        gTicksSinceListing = 0;
        const platform::DirWatchPoll listed = gListing.poll();
        found.changed = found.changed || listed.changed;
        found.lost = found.lost || listed.lost;
    }
    const unsigned generation = gGeneration;
    if (found.changed)
        report();
    // The folder went away: open it anew from the next tick on.
    if (found.lost && generation == gGeneration)
        closeNotification();
}

} // namespace

void startWatch(const QString& path, bool subfolders)
{
    stopWatch();
    ++gGeneration;
    lSubtree = subfolders;
    sWatchPath = path;
    bBusy = false;
    bOpen = false;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kTickMs);
    QObject::connect(timer, &QTimer::timeout, timer, [] { watchTick(); });
    timer->start();
    lTimer = timer;
    bWatching = true;
}

void stopWatch()
{
    ++gGeneration;
    if (bOpen || gNotify.isOpen() || gListing.isOpen())
        closeNotification();
    if (lTimer) {
        // Later: stopWatch may run inside the timer's own tick.
        lTimer->stop();
        lTimer->deleteLater();
    }
    lTimer = nullptr;
    bWatching = false;
}

void watchTick()
{
    if (bBusy || !bWatching)
        return;
    bBusy = true;
    if (!bOpen)
        openNotification();
    else
        lookForChanges();
    bBusy = false;
}

WatchState currentWatchState()
{
    if (!bWatching)
        return WatchState::Stopped;
    return bOpen ? WatchState::Watching : WatchState::Opening;
}

bool watchComparesListing()
{
    return gListing.isOpen();
}

void SetWatchReportHook(std::function<void()> hook)
{
    gReportHook = std::move(hook);
}

void SetWatchListingOnly(bool listingOnly)
{
    gListingOnly = listingOnly;
}
