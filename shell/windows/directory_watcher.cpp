/*
 * Watches a folder through change notifications or, where these are refused, by comparing
 * listings, and passes changes on as spaced reports. openSource() picks the way; onSignalled() or
 * onListingTick() then notes the changed names in the change record, which the writer check reads,
 * and calls report(). When the folder goes, lose() drops the source and the open timer looks for
 * it again. While the watch is lent to a run, signals are held back and missed ticks remembered
 * until takeBackFromRun(). A callback may stop or restart the watcher, so code that goes on after
 * one compares m_generation first.
 */
#include "shell/windows/directory_watcher.h"

#include "platform/windows/extended_path.h"
#include "shell/windows/name_case.h"

#include <windows.h>

#include <utility>

namespace
{
// A listing sees a change up to one interval after it happened: a file it
// saw changing counts as quiet once the next listing has seen it unchanged.
constexpr auto kListingSettle =
    WindowsDirectoryWatcher::kListingEvery + std::chrono::milliseconds(250);
} // namespace

// Ties a timer's place in the schedule to this object's life, so that no tick can call a watcher
// that is gone. It keeps a reference to the schedule, so the event loop must outlive the watcher.
class WindowsDirectoryWatcher::OwnTimer
{
public:
    OwnTimer(TimerSchedule& schedule, std::chrono::milliseconds interval,
             std::function<void()> onTick)
        : m_schedule(schedule), m_id(schedule.add(interval, std::move(onTick)))
    {
    }
    ~OwnTimer() { m_schedule.remove(m_id); }
    OwnTimer(const OwnTimer&) = delete;
    OwnTimer& operator=(const OwnTimer&) = delete;

    void start() { m_schedule.start(m_id); }
    void startIn(std::chrono::milliseconds delay) { m_schedule.startIn(m_id, delay); }
    void stop() { m_schedule.stop(m_id); }
    bool isActive() const { return m_schedule.isActive(m_id); }

private:
    TimerSchedule& m_schedule;
    TimerSchedule::Id m_id;
};

WindowsDirectoryWatcher::WindowsDirectoryWatcher(EventLoop& loop, Calls calls)
    : WindowsDirectoryWatcher(loop, std::move(calls), Options{})
{
}

// The timers are only registered here; start() and what follows set them going. The recheck
// timer's hour is no rhythm: scheduleRecheck() gives the real delay each time, and onRecheckTick()
// stops the timer first.
WindowsDirectoryWatcher::WindowsDirectoryWatcher(EventLoop& loop, Calls calls, Options options)
    : m_loop(loop), m_calls(std::move(calls)), m_options(options), m_check([this] {
          // Asked from the run's thread while lent: scheduled when taken back.
          if (!m_lent)
              scheduleRecheck();
      }),
      m_openTimer(
          std::make_unique<OwnTimer>(loop.schedule(), kOpenEvery, [this] { onOpenTick(); })),
      m_listingTimer(
          std::make_unique<OwnTimer>(loop.schedule(), kListingEvery, [this] { onListingTick(); })),
      m_gapTimer(std::make_unique<OwnTimer>(loop.schedule(), kReportGap, [this] { onGapTick(); })),
      m_recheckTimer(std::make_unique<OwnTimer>(loop.schedule(), std::chrono::hours(1),
                                                [this] { onRecheckTick(); }))
{
}

WindowsDirectoryWatcher::~WindowsDirectoryWatcher()
{
    // Done in the body, while the timers and the check that closeSource() uses still exist.
    closeSource();
}

WatchState WindowsDirectoryWatcher::state() const
{
    if (!m_watching)
        return WatchState::Stopped;
    return (m_source || m_listing) ? WatchState::Watching : WatchState::Opening;
}

void WindowsDirectoryWatcher::start(const std::filesystem::path& folder)
{
    // Also clears what belonged to the folder watched before: held files, missed ticks and a
    // waiting report.
    stop();
    ++m_generation;
    m_folder = folder;
    m_watching = true;
    // Tried at once, so that a folder that exists is watched without waiting for the first open
    // tick.
    if (!openSource())
        m_openTimer->start();
}

void WindowsDirectoryWatcher::stop()
{
    ++m_generation;
    closeSource();
    m_openTimer->stop();
    m_recheckTimer->stop();
    m_check.forgetHeld();
    m_reportWaiting = false;
    m_openMissed = m_listingMissed = false;
    m_watching = false;
}

// Returns true once a source or a listing is in use. A missing folder fails at once; a refused one
// falls back to the listing, and listingOnly takes the same way by leaving opening at Refused.
bool WindowsDirectoryWatcher::openSource()
{
    FolderChangeSource::Opening opening = FolderChangeSource::Opening::Refused;
    if (!m_options.listingOnly)
        opening = FolderChangeSource::open(m_folder, m_source);
    if (opening == FolderChangeSource::Opening::Missing)
        return false;
    if (opening == FolderChangeSource::Opening::Opened) {
        m_changes = std::make_unique<ChangeRecord>(SourceWriterCheck::kQuiet);
        m_wait = m_loop.addWait(m_source->event(), [this] { onSignalled(); });
        watchParent();
    } else {
        m_listing = FolderListing::of(m_folder);
        if (!m_listing)
            return false; // not to be listed either: the next tick tries again
        // 1500 + 250 = 1750 ms: a change noted by one listing counts as quiet only after the next
        // one, 1500 ms later, had its chance to see the file change again.
        m_changes = std::make_unique<ChangeRecord>(kListingSettle);
        m_listingTimer->start();
    }
    m_openTimer->stop();
    m_check.setSource(m_folder, m_changes.get());
    return true;
}

// The parent's watch is an extra: if it cannot be opened, m_parentWait stays empty and the folder
// is watched without it.
void WindowsDirectoryWatcher::watchParent()
{
    const std::filesystem::path parent = m_folder.parent_path();
    if (parent.empty() || parent == m_folder)
        return; // a drive's root goes with its drive
    if (FolderChangeSource::open(parent, m_parentSource, FolderChangeSource::kFolderNames) ==
        FolderChangeSource::Opening::Opened)
        m_parentWait = m_loop.addWait(m_parentSource->event(), [this] { onParentSignalled(); });
}

// Each wait is removed before its source is destroyed, so that the loop is not left waiting for
// the event of a source that is gone. Also works with nothing open, as the stop() inside the first
// start() needs.
void WindowsDirectoryWatcher::closeSource()
{
    if (m_parentWait)
        m_loop.removeWait(*m_parentWait);
    m_parentWait.reset();
    m_parentSource.reset();
    if (m_wait)
        m_loop.removeWait(*m_wait);
    m_wait.reset();
    m_source.reset();
    m_listing.reset();
    m_listingTimer->stop();
    m_gapTimer->stop();
    // The check holds a bare pointer to the record, so it must let go before the record is freed.
    m_check.setSource(m_folder, nullptr);
    m_changes.reset();
}

// Unlike stop(), this keeps m_watching, the generation and the held files: state() turns to
// Opening and the watch resumes when the folder is back.
void WindowsDirectoryWatcher::lose()
{
    closeSource();
    m_openTimer->start();
}

void WindowsDirectoryWatcher::onOpenTick()
{
    if (m_lent) {
        m_openMissed = true;
        return;
    }
    if (m_watching && !m_source && !m_listing)
        openSource();
}

void WindowsDirectoryWatcher::onSignalled()
{
    if (!m_source)
        return;
    const FolderChangeSource::Found found = m_source->collect();
    // The names are noted before report(), so that a callback that asks the writer check finds the
    // record up to date.
    const auto now = ChangeRecord::Clock::now();
    for (const std::wstring& name : found.names)
        m_changes->noteChange(name, now);
    if (found.overflowed)
        m_changes->noteEverything(now);
    // A folder deleted or renamed away may still answer on its handle.
    const bool lost = found.lost || GetFileAttributesW(platform::extendedPath(m_folder).c_str()) ==
                                        INVALID_FILE_ATTRIBUTES;
    // The callback in report() may restart the watcher on another folder. Without this comparison,
    // the loss of the old folder would close the new one's source.
    const unsigned generation = m_generation;
    if (found.changed)
        report();
    if (lost && generation == m_generation && m_watching)
        lose();
}

void WindowsDirectoryWatcher::onParentSignalled()
{
    if (!m_parentSource || !m_source)
        return;
    const FolderChangeSource::Found found = m_parentSource->collect();
    // After an overflow or a loss the names are incomplete, so the folder itself may be concerned;
    // the identity comparison below decides.
    bool mine = found.overflowed || found.lost;
    for (const std::wstring& name : found.names)
        mine = mine || win32::nameKey(name) == win32::nameKey(m_folder.filename().native());
    if (found.lost) {
        // The parent's own watch ended; the folder's goes on.
        m_loop.removeWait(*m_parentWait);
        m_parentWait.reset();
        m_parentSource.reset();
    }
    // Gone, renamed away, or another folder now under its name.
    if (mine && FolderChangeSource::identityOf(m_folder) != m_source->identity())
        lose();
}

void WindowsDirectoryWatcher::onListingTick()
{
    if (m_lent) {
        m_listingMissed = true;
        return;
    }
    if (!m_listing)
        return;
    std::optional<FolderListing> now = FolderListing::of(m_folder);
    if (!now) {
        lose();
        return;
    }
    const std::vector<std::wstring> changed = now->changedSince(*m_listing);
    // Replaced before report(), whose callback may stop or restart the watcher and so reset
    // m_listing.
    m_listing = std::move(now);
    const auto at = ChangeRecord::Clock::now();
    for (const std::wstring& name : changed)
        m_changes->noteChange(name, at);
    if (!changed.empty())
        report();
}

// Example: a change at 0 ms is reported at once and starts the gap timer; changes at 30 and 70 ms
// only set the flag. The tick at 100 ms reports them together and lets the timer run on; the tick
// at 200 ms finds nothing waiting and stops it.
void WindowsDirectoryWatcher::report()
{
    if (m_gapTimer->isActive() || m_lent) {
        m_reportWaiting = true;
        return;
    }
    // Started before the callback, so that a stop() from within it also ends this timer.
    m_gapTimer->start();
    if (m_calls.changed)
        m_calls.changed();
}

void WindowsDirectoryWatcher::onGapTick()
{
    if (m_lent)
        return; // the report waits until the watch is taken back
    if (!m_reportWaiting) {
        m_gapTimer->stop();
        return;
    }
    // Cleared before the callback, so that a change noted while it runs is kept for the next tick.
    m_reportWaiting = false;
    if (m_calls.changed)
        m_calls.changed();
}

void WindowsDirectoryWatcher::scheduleRecheck()
{
    const std::optional<SourceWriterCheck::Clock::duration> due = m_check.nextRecheckIn();
    if (!m_watching || !due) {
        m_recheckTimer->stop();
        return;
    }
    // Rounded up, so that the file is due when the timer ticks.
    m_recheckTimer->startIn(std::chrono::ceil<std::chrono::milliseconds>(*due));
}

void WindowsDirectoryWatcher::onRecheckTick()
{
    m_recheckTimer->stop();
    const bool ready = m_check.recheckHeld();
    // Scheduled before the callback: if that stops the watcher, the timer must stay stopped.
    scheduleRecheck();
    if (ready && m_watching && m_calls.heldFilesReady)
        m_calls.heldFilesReady();
}

// The run may now use the check from its own thread, so the loop must leave the change record
// alone. The waits are switched off, while the open, listing and gap timers run on and their ticks
// return early.
void WindowsDirectoryWatcher::lendToRun()
{
    m_lent = true;
    if (m_wait)
        m_loop.enableWait(*m_wait, false);
    if (m_parentWait)
        m_loop.enableWait(*m_parentWait, false);
    m_recheckTimer->stop();
}

void WindowsDirectoryWatcher::takeBackFromRun()
{
    // Cleared first, or the ticks made up for below would only be marked as missed again.
    m_lent = false;
    if (m_wait)
        m_loop.enableWait(*m_wait, true); // a signal that came meanwhile is served next
    if (m_parentWait)
        m_loop.enableWait(*m_parentWait, true);
    const unsigned generation = m_generation;
    if (std::exchange(m_openMissed, false))
        onOpenTick();
    // The made-up listing may report, and its callback may restart the watcher; the rest would
    // then act on the new watch, hence the test that follows.
    if (generation == m_generation && std::exchange(m_listingMissed, false))
        onListingTick();
    if (generation != m_generation)
        return;
    scheduleRecheck();
    // If the gap timer still runs, its next tick delivers the waiting report.
    if (m_reportWaiting && !m_gapTimer->isActive()) {
        m_reportWaiting = false;
        report();
    }
}
