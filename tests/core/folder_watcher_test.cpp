// The directory watch's rules on the test's clock, for both editions: when
// the folder is opened and opened anew, how changes are reported, when a
// listing is compared, and when the files held back by the writer guard
// are asked about again and reported ready.

#include "core/clocked_timers.h"
#include "core/scripted_watch_system.h"

#include "shell/folder_watcher.h"
#include "shell/watch_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace folder_watcher_test
{

using core_test::ClockedTimers;
using core_test::ScriptedWatchSystem;
using Ms = std::chrono::milliseconds;

class FolderWatcherTest : public ::testing::Test
{
protected:
    // The folder is there by default; a test that needs it missing clears system.folders before it
    // starts the watch.
    FolderWatcherTest() { system.folders.insert(folder); }

    // Starts watching and serves until the folder is open.
    void startOpen()
    {
        // The open happens on a timer and not inside start, so the clock must move on by one
        // kOpenEvery. A failed ASSERT here leaves only this helper, and the test itself goes on.
        watcher.start(folder);
        timers.advanceTo(timers.elapsed() + watch_timing::kOpenEvery);
        ASSERT_EQ(watcher.state(), WatchState::Watching);
    }
    void deliver(const std::vector<EntryName>& names, bool lost = false,
                 const std::vector<EntryName>& removed = {})
    {
        // The changed flag follows from the names, and overflowed stays false, so a change without
        // names cannot be sent through this helper. A deleted file belongs in both names and
        // removed.
        ASSERT_NE(system.events(), nullptr);
        system.events()->deliver({.changed = !names.empty(),
                                  .overflowed = false,
                                  .lost = lost,
                                  .names = names,
                                  .removed = removed});
    }
    // A time of Ms(0) leaves the clock where it is but serves what is already due; the tests use
    // it to let a delivery take effect at the moment it was made.
    void serveFor(Ms time) { timers.advanceTo(timers.elapsed() + time); }
    static EntryName name(const char* text) { return std::filesystem::path(text).native(); }
    // The writer check is asked with full paths, while the watch's events carry bare names as
    // name() makes them.
    std::filesystem::path in(const char* text) const { return folder / text; }

    ClockedTimers timers;
    ScriptedWatchSystem system{timers};
    const std::filesystem::path folder = std::filesystem::path("watched") / "src";
    std::vector<Ms> changes;
    std::vector<Ms> ready;
    int opened = 0;
    int missing = 0;
    // Declared last, the watcher is destroyed first, while the timers, the system and the records
    // its callbacks write to still exist.
    FolderWatcher watcher{timers,
                          system,
                          {.changed = [this] { changes.push_back(timers.elapsed()); },
                           .heldFilesReady = [this] { ready.push_back(timers.elapsed()); },
                           .opened = [this] { ++opened; },
                           .folderMissing = [this] { ++missing; }}};
};

TEST_F(FolderWatcherTest, OpensAtItsFirstTickAndAFolderThatGoesIsOpenedAgainOnceBack)
{
    system.folders.clear();
    watcher.start(folder);
    // Watching counts from start on, even while the folder cannot be opened; state() is what tells
    // the two apart.
    EXPECT_TRUE(watcher.isWatching());
    EXPECT_EQ(watcher.state(), WatchState::Opening);
    serveFor(Ms(1000));
    EXPECT_EQ(watcher.state(), WatchState::Opening);
    EXPECT_EQ(missing, 1) << "said once";
    system.folders.insert(folder);
    serveFor(watch_timing::kOpenEvery);
    EXPECT_EQ(watcher.state(), WatchState::Watching);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(changes.empty()) << "what came before the open is not reported";

    // Gone: a change is reported, and the folder is opened anew once back.
    system.folders.clear();
    // The lost flag ends the open watch: besides reporting the change, the watcher goes back to
    // Opening, and a folder still missing is said once more.
    deliver({name("a.dxf")}, true);
    serveFor(Ms(0));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(watcher.state(), WatchState::Opening);
    serveFor(Ms(500));
    EXPECT_EQ(missing, 2);
    system.folders.insert(folder);
    serveFor(watch_timing::kOpenEvery);
    EXPECT_EQ(watcher.state(), WatchState::Watching);
    EXPECT_EQ(opened, 2);

    watcher.stop();
    EXPECT_EQ(watcher.state(), WatchState::Stopped);
    EXPECT_FALSE(timers.anyActive()) << "a stopped watch keeps no timer";
}

TEST_F(FolderWatcherTest, TheFirstChangeIsReportedAtOnceAndAStormOnceEveryGap)
{
    startOpen();
    const Ms from = timers.elapsed();
    const Ms gap = watch_timing::kReportGap;
    // A change every millisecond for two and a half gaps.
    for (Ms at{0}; at <= 2 * gap + gap / 2; at += Ms(1)) {
        // Times are set from the fixed start and not added up step by step, so each delivery falls
        // on its exact millisecond.
        timers.advanceTo(from + at);
        deliver({name("log.txt")});
        serveFor(Ms(0));
    }
    // The last delivery comes at two and a half gaps. Whatever came after the report at 2 * gap is
    // gathered into a single one at 3 * gap, which needs this extra time to appear.
    serveFor(Ms(1000));
    std::vector<Ms> after;
    for (const Ms at : changes)
        after.push_back(at - from);
    EXPECT_EQ(after, (std::vector<Ms>{Ms(0), gap, 2 * gap, 3 * gap}));
}

TEST_F(FolderWatcherTest, SaysHowLongUntilTheChangesItSawAreQuiet)
{
    using std::chrono::steady_clock;
    EXPECT_LE(watcher.quietIn(), steady_clock::duration::zero()) << "not watching";
    startOpen();
    EXPECT_LE(watcher.quietIn(), steady_clock::duration::zero()) << "nothing seen";
    deliver({name("a.dxf")});
    serveFor(Ms(0));
    EXPECT_EQ(watcher.quietIn(), watch_timing::kQuiet);
    // The second change starts the wait anew. After 1000 ms more, kQuiet - 1000 ms is left;
    // counted from a.dxf it would be kQuiet - 1300 ms.
    serveFor(Ms(300));
    deliver({name("b.dxf")});
    serveFor(Ms(0));
    serveFor(Ms(1000));
    EXPECT_EQ(watcher.quietIn(), watch_timing::kQuiet - Ms(1000)) << "the latest change counts";
    // The going of a file the run moved is no change of the user's.
    watcher.lendToRun();
    // Being told Ready while the watch is lent marks a.dxf as the run's to move; without this
    // question its removal would count as a user's change.
    ASSERT_EQ(watcher.writerCheck().readiness(in("a.dxf"), FileIdentity(), true),
              SourceReadiness::Ready);
    deliver({name("a.dxf")}, false, {name("a.dxf")});
    watcher.takeBackFromRun();
    serveFor(Ms(0));
    // The clock has not moved since the last look, so a removal that restarted the wait would show
    // here as a full kQuiet.
    EXPECT_EQ(watcher.quietIn(), watch_timing::kQuiet - Ms(1000));
    watcher.stop();
    EXPECT_LE(watcher.quietIn(), steady_clock::duration::zero()) << "stopped";
}

TEST_F(FolderWatcherTest, AFolderWithoutNotificationIsComparedByListingEveryInterval)
{
    system.refusesNotification = true;
    system.listings[folder].folderIdentity = 7;
    startOpen();
    EXPECT_TRUE(watcher.comparesListing());
    // Counted from here, so that listings taken while opening stay out of the figure.
    const int before = system.listingsTaken();
    serveFor(watch_timing::kListingInterval * 3);
    EXPECT_EQ(system.listingsTaken() - before, 3);
    EXPECT_TRUE(changes.empty());

    // A new file is seen at the next listing, and is not ready until it has
    // looked the same for a whole interval.
    const auto written = std::chrono::system_clock::now() - std::chrono::hours(1);
    // The file's times are an hour old, so they do not hold it back; what it lacks is a whole
    // interval of looking the same in the listings.
    system.listings[folder].entries[name("a.dxf")] = {name("a.dxf"), 3, written, written, 0};
    serveFor(watch_timing::kListingInterval);
    ASSERT_EQ(changes.size(), 1u);
    WriterCheck& guard = watcher.writerCheck();
    EXPECT_EQ(guard.readiness(in("a.dxf"), FileIdentity(), false), SourceReadiness::BeingWritten);
    // The answer BeingWritten put the file among those held back, and that is why the watcher asks
    // about it again by itself and reports it ready.
    serveFor(watch_timing::kListingInterval * 2);
    ASSERT_FALSE(ready.empty()) << "asked again and found settled";
    EXPECT_EQ(guard.readiness(in("a.dxf"), FileIdentity(), false), SourceReadiness::Ready);

    // Another folder under the same path: opened anew.
    system.listings[folder].folderIdentity = 8;
    // The path never went away; the changed identity found by the next listing is enough to drop
    // the old watch.
    serveFor(watch_timing::kListingInterval);
    EXPECT_EQ(watcher.state(), WatchState::Opening);
    serveFor(watch_timing::kOpenEvery);
    EXPECT_EQ(watcher.state(), WatchState::Watching);
}

TEST_F(FolderWatcherTest, AFileNotQuietYetIsReportedReadyTheMomentItIsQuiet)
{
    startOpen();
    deliver({name("a.dxf")});
    serveFor(Ms(0));
    const Ms changed = timers.elapsed();
    serveFor(Ms(700));
    WriterCheck& guard = watcher.writerCheck();
    EXPECT_EQ(guard.readiness(in("a.dxf"), FileIdentity(), true), SourceReadiness::NotQuietYet);
    serveFor(Ms(1000));
    ASSERT_EQ(ready.size(), 1u);
    // The wait runs from the change, not from the question 700 ms later, and the report comes at
    // that exact time, not at some later regular look.
    EXPECT_EQ(ready.front(), changed + watch_timing::kQuiet);
    EXPECT_EQ(guard.readiness(in("a.dxf"), FileIdentity(), true), SourceReadiness::Ready);
    EXPECT_FALSE(watcher.guard().holdsAny());
}

TEST_F(FolderWatcherTest, AFileAWriterHoldsIsAskedAboutAgainUntilTheWriterIsDone)
{
    startOpen();
    system.written.insert(in("w.dxf"));
    WriterCheck& guard = watcher.writerCheck();
    EXPECT_EQ(guard.readiness(in("w.dxf"), FileIdentity(), false), SourceReadiness::BeingWritten);
    // The run's lease answers for itself: the same file with it is ready.
    EXPECT_EQ(guard.readiness(in("x.dxf"), FileIdentity(), true), SourceReadiness::Ready);
    serveFor(watch_timing::kWriterLookEvery * 3);
    // One look for each kWriterLookEvery that passed, and no report as long as the writer is still
    // there.
    EXPECT_EQ(system.writerRechecks, 3);
    EXPECT_TRUE(ready.empty());
    // The writer closes: its close is a change, and the quiet time follows.
    system.written.clear();
    deliver({name("w.dxf")});
    serveFor(Ms(0));
    const Ms closed = timers.elapsed();
    // The look that finds the writer gone may come up to one kWriterLookEvery after the close, and
    // the quiet time counts from the close at the earliest. The two bounds below allow for this.
    serveFor(watch_timing::kWriterLookEvery + watch_timing::kQuiet);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_GE(ready.front(), closed + watch_timing::kQuiet);
    EXPECT_LE(ready.front(), closed + watch_timing::kWriterLookEvery + watch_timing::kQuiet);
    // A held file that is gone is ready too: there is nothing left to wait for.
    system.written.insert(in("g.dxf"));
    EXPECT_EQ(guard.readiness(in("g.dxf"), FileIdentity(), false), SourceReadiness::BeingWritten);
    system.gone.insert(in("g.dxf"));
    // One look is enough here: unlike a closed file, a missing one has no quiet time to wait out.
    serveFor(watch_timing::kWriterLookEvery);
    EXPECT_EQ(ready.size(), 2u);
}

TEST_F(FolderWatcherTest, WhatCameWhileLentToARunComesWhenTakenBack)
{
    startOpen();
    watcher.lendToRun();
    deliver({name("during.dxf")});
    WriterCheck& guard = watcher.writerCheck();
    system.written.insert(in("held.dxf"));
    EXPECT_EQ(guard.readiness(in("held.dxf"), FileIdentity(), false),
              SourceReadiness::BeingWritten);
    // The writer is done before the watch comes back, so the first look after that can report the
    // file at once.
    system.written.clear();
    serveFor(Ms(3000));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ready.empty()) << "the guard is the run's while lent";
    EXPECT_EQ(system.writerRechecks, 0);
    watcher.takeBackFromRun();
    // No time passes here, so both the kept change and the overdue look must be served at the very
    // moment of taking back.
    serveFor(Ms(0));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(ready.size(), 1u) << "its look was due while lent";
}

TEST_F(FolderWatcherTest, TheGoingOfTheFilesARunMovedIsNoChangeOfTheUsers)
{
    startOpen();
    watcher.lendToRun();
    WriterCheck& guard = watcher.writerCheck();
    // This question is how the watch learns which file the run takes; the removal delivered next
    // is matched against it.
    ASSERT_EQ(guard.readiness(in("moved.dxf"), FileIdentity(), true), SourceReadiness::Ready);
    // The run deletes it; its events come once the watch is taken back.
    deliver({name("moved.dxf")}, false, {name("moved.dxf")});
    watcher.takeBackFromRun();
    serveFor(Ms(1000));
    EXPECT_TRUE(changes.empty());
    const struct {
        const char* what;
        std::vector<EntryName> names;
        std::vector<EntryName> removed;
    } usersChanges[] = {
        {"another file deleted", {name("other.dxf")}, {name("other.dxf")}},
        {"the moved file's name made anew", {name("moved.dxf")}, {}},
        {"a change without names", {}, {}},
    };
    for (const auto& c : usersChanges) {
        SCOPED_TRACE(c.what);
        changes.clear();
        // Delivered directly, because the last case needs changed to be true with no names at all,
        // which deliver() cannot express.
        system.events()->deliver({.changed = true,
                                  .overflowed = c.names.empty(),
                                  .lost = false,
                                  .names = c.names,
                                  .removed = c.removed});
        serveFor(Ms(1000));
        EXPECT_EQ(changes.size(), 1u);
    }
}

} // namespace folder_watcher_test
