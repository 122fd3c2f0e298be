/*
 * Watches one folder through system events or, where those are refused, by comparing listings on a
 * timer. The open timer tries until a source opens; what the source finds passes through
 * noteChanges into the change record, which the writer guard reads, and then to the caller's
 * changed call. Files the guard holds back are looked at again by the recheck timer. While the
 * watch is lent to a run, the handlers do nothing but set flags, which takeBackFromRun works off.
 * Callbacks may stop or restart the watch, so code that goes on after one compares m_generation
 * first.
 */
#include "shell/folder_watcher.h"

#include "shell/watch_timing.h"

#include <set>
#include <utility>

FolderWatcher::FolderWatcher(TimerSource& timers, WatchSystem& system, Calls calls)
    : FolderWatcher(timers, system, std::move(calls), Options{})
{
}

FolderWatcher::FolderWatcher(TimerSource& timers, WatchSystem& system, Calls calls, Options options)
    : m_timers(timers), m_system(system), m_calls(std::move(calls)), m_options(options),
      m_stability(watch_timing::kListingInterval),
      m_guard(system, {.now = [&timers] { return timers.now(); },
                       .heldBack = [this] { onHeldBack(); },
                       .changeWaiting = [this] { onChangeWaiting(); }}),
      m_openTimer(
          timers.makeTimer(int(watch_timing::kOpenEvery.count()), [this] { onOpenTick(); })),
      m_listingTimer(timers.makeTimer(int(watch_timing::kListingInterval.count()),
                                      [this] { onListingTick(); })),
      m_gapTimer(timers.makeOneShot([this] { onGapEnd(); })),
      m_recheckTimer(timers.makeOneShot([this] { recheckHeldFiles(); })),
      m_lookSoon(timers.makeOneShot([this] {
          if (m_events)
              lookAtEvents();
      }))
{
}

FolderWatcher::~FolderWatcher()
{
    // Takes the source away from the guard while the events and the record it points to still
    // exist.
    closeSource();
}

WatchState FolderWatcher::state() const
{
    if (!m_watching)
        return WatchState::Stopped;
    return (m_events || m_listing) ? WatchState::Watching : WatchState::Opening;
}

ChangeRecord::Clock::duration FolderWatcher::quietIn() const
{
    const std::optional<ChangeRecord::Clock::time_point> latest = m_record.latestChange();
    if (!m_watching || !latest)
        return ChangeRecord::Clock::duration::zero();
    // Negative once the quiet time is over: with a quiet time of 500 ms, a change 200 ms ago gives
    // 300 ms, one 700 ms ago gives -200 ms.
    return *latest + watch_timing::kQuiet - m_timers.now();
}

void FolderWatcher::start(const std::filesystem::path& folder)
{
    stop();
    ++m_generation;
    m_folder = folder;
    m_busy = false;
    m_missingSaid = false;
    m_openTimer->start();
    m_watching = true;
}

void FolderWatcher::stop()
{
    ++m_generation;
    closeSource();
    m_openTimer->stop();
    m_recheckTimer->stop();
    m_guard.forgetHeld();
    m_recheckWhenBack = m_lookWhenBack = false;
    m_watching = false;
}

bool FolderWatcher::openSource()
{
    WatchSystem::Opening opening = WatchSystem::Opening::Refused;
    if (!m_options.listingOnly)
        opening = m_system.openEvents(m_folder, m_events);
    if (opening == WatchSystem::Opening::Missing)
        return false;
    // closeSource leaves the record as it is; it is emptied here, before the guard gets it with
    // the new source.
    m_record.clear();
    if (opening == WatchSystem::Opening::Opened) {
        m_events->setReadyHandler([this] { onEventsReady(); });
        m_guard.setSource(m_folder, m_events.get(), &m_record, nullptr);
    } else {
        // An open source is either m_events or m_listing, never both; state() and the handlers go
        // by which one is set.
        m_events.reset();
        m_listing = m_system.list(m_folder);
        if (!m_listing)
            return false; // not to be listed either: the next tick tries again
        // This first listing is the baseline: what already lies in the folder is not reported as a
        // change, but its stability interval starts now.
        m_stability.noteListing(*m_listing, m_timers.now());
        m_listingTimer->start();
        m_guard.setSource(m_folder, nullptr, &m_record, &m_stability);
    }
    m_openTimer->stop();
    return true;
}

void FolderWatcher::closeSource()
{
    m_listingTimer->stop();
    m_gapTimer->stop();
    m_lookSoon->stop();
    // The guard holds plain pointers, so it must let go of them before the events are destroyed.
    m_guard.setSource(m_folder, nullptr, nullptr, nullptr);
    m_events.reset();
    m_listing.reset();
    m_stability.clear();
}

// Unlike stop(), this keeps the watch running, with its generation and held files, and lets the
// open timer look for the folder again.
void FolderWatcher::lose()
{
    closeSource();
    m_openTimer->start();
}

void FolderWatcher::onOpenTick()
{
    if (m_busy || !m_watching || m_lent || m_events || m_listing)
        return;
    m_busy = true;
    const bool open = openSource();
    m_busy = false;
    if (open) {
        m_missingSaid = false;
        if (m_calls.opened)
            m_calls.opened();
    } else if (!m_missingSaid && !m_system.folderExists(m_folder)) {
        // Said once per absence: the flag falls when a source opens or start() is called, not at
        // each tick that fails.
        m_missingSaid = true;
        if (m_calls.folderMissing)
            m_calls.folderMissing();
    }
}

void FolderWatcher::onEventsReady()
{
    // The changed call inside lookAtEvents may restart the watch; the gap must then not pause the
    // new source.
    const unsigned generation = m_generation;
    lookAtEvents();
    if (generation == m_generation && m_events && !m_lent) {
        // Further events wait for the end of the gap.
        m_events->setReadyPaused(true);
        // The first event of a burst is looked at immediately, the rest together after the gap, so
        // a busy folder does not cause a report per event.
        m_gapTimer->startIn(watch_timing::kReportGap);
    }
}

void FolderWatcher::lookAtEvents()
{
    if (m_busy || !m_events || m_lent)
        return;
    m_busy = true;
    // Kept as a copy of its own, since the changed call below may stop the watch and destroy
    // m_events.
    const FolderEvents::Found found = m_events->collect();
    m_busy = false;
    const bool changed = noteChanges(found.changed, found.overflowed, found.names, found.removed);
    const unsigned generation = m_generation;
    if (changed && m_calls.changed)
        m_calls.changed();
    if (found.lost && generation == m_generation && m_watching)
        lose();
}

// Records the changes and returns whether they ask for a report. Only entries in names are
// recorded one by one; removed merely marks which of them are gone. A removal by the run itself is
// neither reported nor recorded, so it does not prolong quietIn().
bool FolderWatcher::noteChanges(bool changed, bool overflowed, const std::vector<EntryName>& names,
                                const std::vector<EntryName>& removed)
{
    const ChangeRecord::Clock::time_point now = m_timers.now();
    if (overflowed)
        m_record.noteEverything(now);
    // A change without names, or lost changes, may be anything.
    bool usersChange = overflowed || (changed && names.empty());
    std::set<EntryName> gone;
    for (const EntryName& name : removed)
        gone.insert(m_system.nameKey(name));
    for (const EntryName& name : names) {
        const EntryName key = m_system.nameKey(name);
        // The files a run moved away leave the folder by the run's own
        // delete: that asks for no run of its own.
        if (gone.contains(key) && m_guard.movedByRun(key))
            continue;
        m_record.noteChange(key, now);
        usersChange = true;
    }
    return usersChange;
}

void FolderWatcher::onGapEnd()
{
    if (m_events && !m_lent)
        m_events->setReadyPaused(false); // events that came meanwhile call at once
}

void FolderWatcher::onListingTick()
{
    if (m_busy || !m_listing || m_lent)
        return;
    m_busy = true;
    std::optional<FolderListing> now = m_system.list(m_folder);
    m_busy = false;
    // Another identity means another folder under the same path; comparing the two would report
    // unrelated entries as changes.
    if (!now || now->folderIdentity != m_listing->folderIdentity) {
        lose();
        return;
    }
    const std::vector<EntryName> changed = now->changedSince(*m_listing);
    std::vector<EntryName> removed;
    for (const EntryName& name : changed) {
        // Looked up by key, so an entry that only changed its spelling is not taken for a removed
        // one.
        if (!now->entries.contains(m_system.nameKey(name)))
            removed.push_back(name);
    }
    // Replaced before the changed call, which may stop the watch, and so that the next tick
    // compares with this listing.
    m_listing = std::move(now);
    m_stability.noteListing(*m_listing, m_timers.now());
    if (noteChanges(!changed.empty(), false, changed, removed) && m_calls.changed)
        m_calls.changed();
}

void FolderWatcher::onHeldBack()
{
    // Called on the run's thread while lent: scheduled when taken back.
    if (m_lent)
        m_recheckWhenBack = true;
    else
        scheduleRecheck();
}

void FolderWatcher::onChangeWaiting()
{
    if (m_lent) {
        m_lookWhenBack = true;
        return;
    }
    // The look comes from a timer instead of running inside the guard's call, and requests made
    // while it is pending share one look.
    if (!m_lookSoon->isActive())
        m_lookSoon->startIn(std::chrono::milliseconds(0));
}

void FolderWatcher::scheduleRecheck()
{
    const std::optional<SourceWriterGuard::Clock::duration> due = m_guard.nextRecheckIn();
    if (!m_watching || !due) {
        m_recheckTimer->stop();
        return;
    }
    // Rounded up, so that the file is due when the timer calls.
    m_recheckTimer->startIn(std::chrono::ceil<std::chrono::milliseconds>(*due));
}

void FolderWatcher::recheckHeldFiles()
{
    if (m_lent)
        return;
    // The next recheck is set before heldFilesReady is called: if that call stops or lends the
    // watch, the timer is stopped after it was set, not started afterwards.
    const bool ready = m_guard.recheckHeld();
    scheduleRecheck();
    if (ready && m_watching && m_calls.heldFilesReady)
        m_calls.heldFilesReady();
}

void FolderWatcher::lendToRun()
{
    // Set first, so that whatever the guard reports from here on only sets a flag and starts no
    // timer.
    m_lent = true;
    m_guard.beginRun();
    m_openTimer->stop();
    m_listingTimer->stop();
    m_gapTimer->stop();
    m_recheckTimer->stop();
    m_lookSoon->stop();
    if (m_events)
        m_events->setReadyPaused(true);
}

void FolderWatcher::takeBackFromRun()
{
    if (!m_lent)
        return;
    // Cleared before the events are resumed, because lookAtEvents returns without collecting while
    // the watch is lent.
    m_lent = false;
    if (m_watching && !m_events && !m_listing)
        m_openTimer->start();
    if (m_listing)
        m_listingTimer->start();
    if (m_events)
        m_events->setReadyPaused(false); // events of the run's time call at once
    const bool look = std::exchange(m_lookWhenBack, false);
    // The exchange stands first so that the flag is cleared in either case; after holdsAny() it
    // would be skipped whenever files are held.
    if (std::exchange(m_recheckWhenBack, false) || m_guard.holdsAny())
        scheduleRecheck();
    if (look)
        onChangeWaiting();
}
