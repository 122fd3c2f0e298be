// The directory watcher: StartWatch, StopWatch and the timer's tick.
#include "shell/dir_watcher.h"

#include "platform/dir_watch_inotify.h"
#include "platform/dir_watch_poll.h"
#include "platform/fs_kind.h"
#include "shell/module1.h"
#include "window/frmhlavni.h"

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
// Counts StartWatch and StopWatch calls, so that a tick notices when its
// report stopped or restarted the watcher.
unsigned gGeneration = 0;

std::function<void()> gReportHook;
bool gListingOnly = false;

void CloseNotification()
{
    gNotify.close();
    gListing.close();
    bOpen = false;
}

void Report()
{
    if (gReportHook)
        gReportHook();
    else if (gMainWindow)
        gMainWindow->mDW_Notify();
}

// First phase: open inotify on the folder, and the listing comparison where
// inotify alone is not enough. False when the folder cannot be watched yet.
bool OpenNotification()
{
    using Open = platform::InotifyDirWatch::OpenResult;
    const Open opened = gListingOnly ? Open::InotifyUnavailable : gNotify.open(sWatchPath);
    if (opened == Open::FolderUnavailable)
        return false;
    if (opened == Open::InotifyUnavailable || platform::IsNetworkFileSystem(sWatchPath)) {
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
void LookForChanges()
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
        Report();
    // The folder went away: open it anew from the next tick on.
    if (found.lost && generation == gGeneration)
        CloseNotification();
}

} // namespace

void StartWatch(const QString& path, bool subfolders)
{
    StopWatch();
    ++gGeneration;
    lSubtree = subfolders;
    sWatchPath = path;
    bBusy = false;
    bOpen = false;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kTickMs);
    QObject::connect(timer, &QTimer::timeout, timer, [] { WatchTimerProc(); });
    timer->start();
    lTimer = timer;
    bWatching = true;
}

void StopWatch()
{
    ++gGeneration;
    if (bOpen || gNotify.isOpen() || gListing.isOpen())
        CloseNotification();
    if (lTimer) {
        // Later: StopWatch may run inside the timer's own tick.
        lTimer->stop();
        lTimer->deleteLater();
    }
    lTimer = nullptr;
    bWatching = false;
}

void WatchTimerProc()
{
    if (bBusy || !bWatching)
        return;
    bBusy = true;
    if (!bOpen)
        OpenNotification();
    else
        LookForChanges();
    bBusy = false;
}

WatchState CurrentWatchState()
{
    if (!bWatching)
        return WatchState::Stopped;
    return bOpen ? WatchState::Watching : WatchState::Opening;
}

bool WatchComparesListing()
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
