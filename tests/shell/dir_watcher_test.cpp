// The directory watcher with real folders and real inotify, its ticks
// driven directly, plus one run on its own timer.

#include "shell/dir_watcher.h"
#include "shell/program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// Drives the watcher through its free functions. Its state, report hook and listing switch belong
// to the whole process, not to the fixture, so what a test sets here would reach the next test
// unless it is undone.
class DirWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_source = m_root.filePath(QStringLiteral("src"));
        ASSERT_TRUE(QDir().mkpath(m_source));
        SetWatchReportHook([this] { ++m_reports; });
    }
    // The hook holds a pointer to this fixture and has to go before the fixture does. The listing
    // switch is put back so that the next test starts with inotify again.
    void TearDown() override
    {
        stopWatch();
        SetWatchReportHook({});
        SetWatchListingOnly(false);
    }

    // Runs one tick; the number of reports it made.
    int Tick()
    {
        // Counts by difference, so reports made earlier in the test do not matter.
        const int before = m_reports;
        watchTick();
        return m_reports - before;
    }
    // Starts watching the source folder and opens it with the first tick.
    void StartOpen()
    {
        startWatch(m_source, false);
        Tick();
        ASSERT_EQ(currentWatchState(), WatchState::Watching);
    }
    QString In(const QString& name) const { return m_source + QLatin1Char('/') + name; }
    static void Write(const QString& path, const QByteArray& data,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(mode)) << path.toStdString();
        file.write(data);
    }

    QTemporaryDir m_root;
    QString m_source;
    int m_reports = 0;
};

// startWatch() only marks the watcher as opening; the folder itself is opened by the first tick.
// early.dxf falls between the two, so no event tells of it, and neither the opening tick nor the
// next one may report it.
TEST_F(DirWatcherTest, StartOpensOnTheFirstTickAndMissesEarlierChanges)
{
    EXPECT_EQ(currentWatchState(), WatchState::Stopped);
    startWatch(m_source, false);
    EXPECT_TRUE(bWatching);
    EXPECT_EQ(currentWatchState(), WatchState::Opening);
    Write(In(QStringLiteral("early.dxf")), "x"); // before the notification is open
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(currentWatchState(), WatchState::Watching);
    EXPECT_FALSE(watchComparesListing()) << "a local folder needs no listing";
    EXPECT_EQ(Tick(), 0);
}

// Each change may raise several events, such as create, modify and close, but must give one report
// in one tick. The rows depend on each other: new.dxf becomes renamed.dxf and is deleted at the
// end, and outside.dxf is moved in and out again.
TEST_F(DirWatcherTest, EveryKindOfFileChangeIsReportedOnce)
{
    // Kept beside the source folder under the same root, so that the renames are true moves within
    // one file system and not a copy followed by a delete.
    const QString outside = m_root.filePath(QStringLiteral("outside.dxf"));
    Write(In(QStringLiteral("old.dxf")), "old");
    Write(outside, "out");
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"created", [&] { Write(In(QStringLiteral("new.dxf")), "new"); }},
        {"written", [&] { Write(In(QStringLiteral("old.dxf")), "more", QIODevice::Append); }},
        {"attributes",
         [&] {
             QFile::setPermissions(In(QStringLiteral("old.dxf")),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         }},
        {"renamed",
         [&] { QFile::rename(In(QStringLiteral("new.dxf")), In(QStringLiteral("renamed.dxf"))); }},
        {"moved in", [&] { QFile::rename(outside, In(QStringLiteral("in.dxf"))); }},
        {"moved out", [&] { QFile::rename(In(QStringLiteral("in.dxf")), outside); }},
        {"deleted", [&] { QFile::remove(In(QStringLiteral("renamed.dxf"))); }},
    };
    StartOpen();
    for (const auto& c : changes) {
        c.change();
        EXPECT_EQ(Tick(), 1) << c.what;
        EXPECT_EQ(Tick(), 0) << c.what << ": nothing left for the next tick";
    }
}

// The events of 51 changes are all taken by one tick, which leaves none to make the next tick
// report again.
TEST_F(DirWatcherTest, SeveralChangesInOneTickAreOneReport)
{
    StartOpen();
    for (int i = 0; i < 50; ++i)
        Write(In(QStringLiteral("f%1.dxf").arg(i)), "data");
    QFile::remove(In(QStringLiteral("f3.dxf")));
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Tick(), 0);
}

// Events about the subfolder itself do reach a watch on its parent, so they have to be told from
// file events and dropped.
TEST_F(DirWatcherTest, SubfoldersAndTheirContentsAreNotReported)
{
    StartOpen();
    const QString sub = In(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(sub));
    EXPECT_EQ(Tick(), 0) << "new subfolder";
    Write(sub + QStringLiteral("/inner.dxf"), "x");
    EXPECT_EQ(Tick(), 0) << "file inside a subfolder";
    // The owner keeps read, write and search, as the subfolder must still be renamed and emptied
    // below.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(Tick(), 0) << "subfolder attributes";
    ASSERT_TRUE(QDir().rename(sub, In(QStringLiteral("sub2"))));
    EXPECT_EQ(Tick(), 0) << "subfolder renamed";
    ASSERT_TRUE(QDir(In(QStringLiteral("sub2"))).removeRecursively());
    EXPECT_EQ(Tick(), 0) << "subfolder removed";
}

// Losing the folder does not stop the watcher: it goes back to Opening and tries the path again at
// each tick. Opening the folder anew makes no report of its own; only the file written afterwards
// does.
TEST_F(DirWatcherTest, FolderRemovedAndMadeAgainIsWatchedAgain)
{
    StartOpen();
    ASSERT_TRUE(QDir(m_source).removeRecursively());
    Tick();
    EXPECT_EQ(currentWatchState(), WatchState::Opening);
    EXPECT_TRUE(bWatching) << "still counts as running";
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(currentWatchState(), WatchState::Opening) << "no folder yet";
    ASSERT_TRUE(QDir().mkpath(m_source));
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(currentWatchState(), WatchState::Watching);
    Write(In(QStringLiteral("back.dxf")), "x");
    EXPECT_EQ(Tick(), 1);
}

// An inotify watch follows the folder itself and not its path, so after the rename it would go on
// telling about files in "moved". The watcher has to drop it and wait for a folder at the old
// path.
TEST_F(DirWatcherTest, FolderMovedAwayIsLeftAndItsPathWatchedAgain)
{
    StartOpen();
    const QString moved = m_root.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().rename(m_source, moved));
    Tick();
    EXPECT_EQ(currentWatchState(), WatchState::Opening);
    Write(moved + QStringLiteral("/elsewhere.dxf"), "x");
    EXPECT_EQ(Tick(), 0) << "the moved folder is no longer the source";
    ASSERT_TRUE(QDir().mkpath(m_source));
    Tick();
    Write(In(QStringLiteral("here.dxf")), "x");
    EXPECT_EQ(Tick(), 1);
}

// A missing folder is no error at the start: the watcher stays in Opening through any number of
// ticks, and opens on the first tick after the folder appears.
TEST_F(DirWatcherTest, StartedBeforeItsFolderExists)
{
    const QString later = m_root.filePath(QStringLiteral("later"));
    startWatch(later, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(currentWatchState(), WatchState::Opening);
    ASSERT_TRUE(QDir().mkpath(later));
    Tick();
    EXPECT_EQ(currentWatchState(), WatchState::Watching);
    Write(later + QStringLiteral("/first.dxf"), "x");
    EXPECT_EQ(Tick(), 1);
}

TEST_F(DirWatcherTest, StopTwiceOrWithoutStartLeavesItStopped)
{
    stopWatch();
    EXPECT_EQ(currentWatchState(), WatchState::Stopped);
    StartOpen();
    stopWatch();
    stopWatch();
    EXPECT_FALSE(bWatching);
    EXPECT_EQ(currentWatchState(), WatchState::Stopped);
    // The folder still exists and does change, so a watch left open by stopWatch() would show up
    // as a report.
    Write(In(QStringLiteral("while-stopped.dxf")), "x");
    EXPECT_EQ(Tick(), 0) << "a stopped watcher does nothing";
}

// A restart begins from the folder as it is then. It neither keeps old events nor compares with
// what was there before the stop.
TEST_F(DirWatcherTest, ChangesWhileStoppedAreNotReportedAfterARestart)
{
    StartOpen();
    stopWatch();
    Write(In(QStringLiteral("while-stopped.dxf")), "x");
    StartOpen();
    EXPECT_EQ(Tick(), 0);
}

// The stop comes from inside the tick that is making the report. That tick also learns that the
// folder is gone, and must not go on to set the state back to Opening. doomed.dxf is written
// before the opening, so its removal is what gets reported.
TEST_F(DirWatcherTest, AReportThatStopsTheWatcherEndsTheTickCleanly)
{
    SetWatchReportHook([this] {
        ++m_reports;
        stopWatch();
    });
    Write(In(QStringLiteral("doomed.dxf")), "x");
    StartOpen();
    ASSERT_TRUE(QDir(m_source).removeRecursively()); // a change and a lost folder at once
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(currentWatchState(), WatchState::Stopped);
}

TEST_F(DirWatcherTest, ListingComparisonAloneWhenInotifyCannotBeHad)
{
    // Set before StartOpen(), so that the opening already goes by the listing.
    SetWatchListingOnly(true);
    StartOpen();
    EXPECT_TRUE(watchComparesListing());
    // Gives the number of the tick that reported, counted from 1, or 0 when a whole round had no
    // report. A result of kListingEveryTicks shows that the ticks before it did not compare, and
    // it leaves the next call at the start of a new round.
    auto ticksUntilReport = [this] {
        for (int i = 1; i <= kListingEveryTicks; ++i) {
            if (Tick() != 0)
                return i;
        }
        return 0;
    };
    Write(In(QStringLiteral("a.dxf")), "x");
    EXPECT_EQ(ticksUntilReport(), kListingEveryTicks);
    Write(In(QStringLiteral("a.dxf")), "longer", QIODevice::Append);
    EXPECT_EQ(ticksUntilReport(), kListingEveryTicks);
    ASSERT_TRUE(QDir().mkdir(In(QStringLiteral("sub"))));
    EXPECT_EQ(ticksUntilReport(), 0) << "subfolders are not compared";
    ASSERT_TRUE(QDir(m_source).removeRecursively());
    // The count is of no interest here. A full round is needed because the loss of the folder is
    // noticed when the listing is next compared.
    ticksUntilReport();
    EXPECT_EQ(currentWatchState(), WatchState::Opening);
}

// Nothing calls watchTick() here; qWaitFor runs the event loop in which the timer fires. The 5000
// ms are an upper limit for slow machines, and >= 1 allows the events of one write to fall into
// two ticks.
TEST_F(DirWatcherTest, ItsOwnTimerTicksEveryTenthOfASecond)
{
    startWatch(m_source, false);
    ASSERT_TRUE(QTest::qWaitFor([] { return currentWatchState() == WatchState::Watching; }, 5000));
    Write(In(QStringLiteral("timed.dxf")), "x");
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_reports >= 1; }, 5000));
}

} // namespace
