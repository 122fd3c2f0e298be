// The directory watcher: a 100 ms timer opens the folder's change source
// (Opening); then an inotify source is read when it calls from the event
// loop, and a listing source is compared every 1.5 s (Watching).
#include "shell/linux/directory_watcher.h"

#include "platform/linux/path_codec.h"
#include "platform/linux/watch_backend.h"
#include "platform/linux/watch_backend_factory.h"
#include "shell/linux/source_writer_check.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <QTimer>
#include <utility>

namespace
{
constexpr int kTickMs = 100;
// After a report, further events wait this long, so that a storm of
// writes is reported ten times a second at most, as the timer used to.
constexpr int kReportGapMs = 100;
} // namespace

struct DirectoryWatcher::State {
    explicit State(DirectoryWatcher& watcher)
        : owner(watcher), writers({.heldBack = [this] { onHeldBack(); },
                                   .changeWaiting = [this] { onChangeWaiting(); }})
    {
    }

    DirectoryWatcher& owner;

    Options options;
    QString folder;
    bool watching = false;
    bool busy = false;
    std::unique_ptr<platform::WatchBackend> source;
    QTimer openTimer;    // while Opening
    QTimer listingTimer; // while Watching a listing source
    QTimer reportGap;    // single shot after a report from the event loop
    QTimer recheck;      // single shot, when the next held file is due
    int ticksSinceListing = 0;
    bool lookQueued = false;
    bool missingSaid = false;
    // A copy run has the writer check and the source to itself.
    bool lent = false;
    // What came up while lent: a held file to look at again later, a
    // change read by the writer check.
    bool recheckWhenBack = false;
    bool lookWhenBack = false;
    SourceWriterCheck writers;
    // Counts start() and stop() calls, so that a tick notices when its
    // report stopped or restarted the watcher.
    unsigned generation = 0;

    // Called by the writer check, also on the copy run's thread while lent.
    void onHeldBack()
    {
        if (lent)
            recheckWhenBack = true;
        else
            scheduleRecheck();
    }
    // Looks again when the writer check's next held file is due.
    void scheduleRecheck()
    {
        const int64_t dueNs = writers.nextRecheckInNs();
        if (!watching || dueNs < 0) {
            recheck.stop();
            return;
        }
        // Rounded up, so that the file is due when the timer fires.
        recheck.start(int((dueNs + 999999) / 1000000));
    }
    // A writer check read the inotify events during a copy run: look at
    // them once the event loop runs again.
    void onChangeWaiting()
    {
        if (lent) {
            lookWhenBack = true;
            return;
        }
        if (lookQueued)
            return;
        lookQueued = true;
        QTimer::singleShot(0, &owner, [this, generationThen = generation] {
            lookQueued = false;
            if (generationThen == generation && source)
                owner.lookAndReport();
        });
    }
};

DirectoryWatcher::DirectoryWatcher(QObject* parent) : DirectoryWatcher(Options{}, parent) {}

DirectoryWatcher::DirectoryWatcher(Options options, QObject* parent)
    : QObject(parent), d(std::make_unique<State>(*this))
{
    d->options = options;
    d->openTimer.setTimerType(Qt::PreciseTimer);
    d->openTimer.setInterval(kTickMs);
    connect(&d->openTimer, &QTimer::timeout, this, &DirectoryWatcher::tick);
    d->listingTimer.setTimerType(Qt::PreciseTimer);
    d->listingTimer.setInterval(platform::kListingIntervalMs);
    connect(&d->listingTimer, &QTimer::timeout, this, &DirectoryWatcher::lookAndReport);
    d->reportGap.setSingleShot(true);
    d->reportGap.setInterval(kReportGapMs);
    connect(&d->reportGap, &QTimer::timeout, this, [this] {
        if (d->source)
            d->source->setReadyPaused(false); // events that came meanwhile call at once
    });
    d->recheck.setSingleShot(true);
    d->recheck.setTimerType(Qt::PreciseTimer);
    connect(&d->recheck, &QTimer::timeout, this, &DirectoryWatcher::recheckHeldFiles);
}

DirectoryWatcher::~DirectoryWatcher()
{
    closeSource();
}

void DirectoryWatcher::start(const std::filesystem::path& folder)
{
    start(platform::decodePath(QByteArrayView(folder.native())));
}

void DirectoryWatcher::start(const QString& folder)
{
    stop();
    ++d->generation;
    d->folder = folder;
    d->busy = false;
    d->missingSaid = false;
    d->openTimer.start();
    d->watching = true;
}

void DirectoryWatcher::stop()
{
    ++d->generation;
    closeSource();
    d->openTimer.stop();
    d->recheck.stop();
    d->writers.forgetHeld();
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
    return d->source ? WatchState::Watching : WatchState::Opening;
}

bool DirectoryWatcher::comparesListing() const
{
    return d->source && d->source->comparesListing();
}

WriterCheck& DirectoryWatcher::writerCheck()
{
    return d->writers;
}

void DirectoryWatcher::lendToRun()
{
    d->lent = true;
    d->openTimer.stop();
    d->listingTimer.stop();
    d->reportGap.stop();
    d->recheck.stop();
    if (d->source)
        d->source->setReadyPaused(true);
}

void DirectoryWatcher::takeBackFromRun()
{
    if (!d->lent)
        return;
    d->lent = false;
    if (d->watching && !d->source)
        d->openTimer.start();
    if (d->source) {
        if (d->source->needsRegularLooks())
            d->listingTimer.start();
        else
            d->source->setReadyPaused(false); // events of the run's time call at once
    }
    const bool look = std::exchange(d->lookWhenBack, false);
    if (std::exchange(d->recheckWhenBack, false) || d->writers.holdsAny())
        d->scheduleRecheck();
    if (look)
        d->onChangeWaiting();
}

bool DirectoryWatcher::openSource()
{
    d->source = platform::openWatchBackend(d->folder, d->options.listingOnly);
    if (!d->source)
        return false; // the next tick tries again
    d->openTimer.stop();
    d->writers.setSource(d->folder, d->source.get());
    d->ticksSinceListing = 0;
    if (d->source->needsRegularLooks())
        d->listingTimer.start();
    else
        d->source->setReadyHandler([this] { onReady(); });
    return true;
}

void DirectoryWatcher::closeSource()
{
    d->listingTimer.stop();
    d->reportGap.stop();
    d->writers.setSource(d->folder, nullptr);
    d->source.reset();
}

void DirectoryWatcher::tick()
{
    if (d->busy || !d->watching || d->lent)
        return;
    if (!d->source) {
        d->busy = true;
        const bool open = openSource();
        d->busy = false;
        if (open) {
            d->missingSaid = false;
            emit opened();
        } else if (!d->missingSaid && !QFileInfo::exists(d->folder)) {
            d->missingSaid = true;
            emit folderMissing();
        }
        return;
    }
    if (d->source->comparesListing() && ++d->ticksSinceListing < kListingEveryTicks)
        return;
    lookAndReport();
}

void DirectoryWatcher::lookAndReport()
{
    if (d->busy || !d->source || d->lent)
        return;
    d->busy = true;
    d->ticksSinceListing = 0;
    const platform::DirWatchPoll found = d->source->poll();
    d->busy = false;
    const unsigned generation = d->generation;
    if (found.changed)
        emit changed();
    // The folder went away: open it anew from the next tick on.
    if (found.lost && generation == d->generation && d->watching) {
        closeSource();
        d->openTimer.start();
    }
}

void DirectoryWatcher::onReady()
{
    const unsigned generation = d->generation;
    lookAndReport();
    if (generation == d->generation && d->source) {
        d->source->setReadyPaused(true);
        d->reportGap.start();
    }
}

void DirectoryWatcher::recheckHeldFiles()
{
    if (d->lent)
        return;
    const bool ready = d->writers.recheckHeld();
    d->scheduleRecheck();
    if (ready && d->watching)
        emit heldFilesReady();
}
