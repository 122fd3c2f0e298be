// The Linux edition's directory watcher with real folders and real
// inotify, on the test's clock with its descriptor served tick by tick,
// plus runs on Qt's own event loop.

#include "shell/qt/path_codec.h"
#include "support/case_folding_mount.h"
#include "support/linux_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "shell/watch_timing.h"

namespace
{

// Gives each test a source folder and a watcher that moves on by Tick(). The helpers go through
// m_current, so a test can put its own watch there with Watch(), which must live as long as it is
// ticked. m_watcher stays bound to the fixture's own one.
class DirectoryWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // A folder below the temporary one, so that tests can remove it, rename it or mount over
        // it while its parent stays.
        m_source = m_root.filePath(QStringLiteral("src"));
        ASSERT_TRUE(QDir().mkpath(m_source));
        Watch(m_ticked);
    }

    // Makes w the watcher under test.
    void Watch(test_support::TickedWatch& w) { m_current = &w; }

    // Runs one tick; the number of reports it made.
    int Tick() { return m_current->tick(); }
    static void Start(FolderWatcher& w, const QString& folder)
    {
        w.start(platform::pathFromText(folder));
    }
    // Starts watching the source folder and opens it with the first tick.
    void StartOpen()
    {
        Start(m_current->watcher, m_source);
        Tick();
        // A failed assertion leaves this helper and not the test that called it, which goes on.
        ASSERT_EQ(m_current->watcher.state(), WatchState::Watching);
    }
    int Reports() const { return m_current->reports.changes; }
    QString In(const QString& name) const { return m_source + QLatin1Char('/') + name; }
    static void Write(const QString& path, const QByteArray& data,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly)
    {
        // The default mode empties an existing file, Append adds to it. The file is closed on
        // return, so the events of the whole write wait before the next Tick().
        QFile file(path);
        ASSERT_TRUE(file.open(mode)) << path.toStdString();
        file.write(data);
    }

    // Ticks between two listing comparisons.
    static constexpr int kListingTicks =
        int(watch_timing::kListingInterval / watch_timing::kOpenEvery);

    test_support::TickedWatch m_ticked;
    // Refers into m_ticked, so it has to be declared after it.
    FolderWatcher& m_watcher = m_ticked.watcher;
    test_support::TickedWatch* m_current = nullptr;
    QTemporaryDir m_root;
    QString m_source;
};

TEST_F(DirectoryWatcherTest, StartOpensOnTheFirstTickAndMissesEarlierChanges)
{
    EXPECT_EQ(m_watcher.state(), WatchState::Stopped);
    Start(m_watcher, m_source);
    EXPECT_TRUE(m_watcher.isWatching());
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    Write(In(QStringLiteral("early.dxf")), "x"); // before the notification is open
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(m_watcher.state(), WatchState::Watching);
    EXPECT_FALSE(m_watcher.comparesListing()) << "a local folder needs no listing";
    // A second tick shows that early.dxf is not reported late either.
    EXPECT_EQ(Tick(), 0);
}

TEST_F(DirectoryWatcherTest, EveryKindOfFileChangeIsReportedOnce)
{
    // Beside the source folder and on the same file system, so that moving it in and out is a
    // plain rename; across file systems QFile::rename() would copy and delete instead.
    const QString outside = m_root.filePath(QStringLiteral("outside.dxf"));
    Write(In(QStringLiteral("old.dxf")), "old");
    Write(outside, "out");
    // The rows run in order: new.dxf is created, renamed and then deleted, and outside.dxf is
    // moved in before it is moved out. The files written above exist before the watch opens, so
    // their creation is not reported.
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
        // One written file can raise several inotify events, such as create, modify and close. The
        // tick has to read them all before it reports, or the rest would show up in the next one.
        EXPECT_EQ(Tick(), 1) << c.what;
        EXPECT_EQ(Tick(), 0) << c.what << ": nothing left for the next tick";
    }
}

TEST_F(DirectoryWatcherTest, SeveralChangesInOneTickAreOneReport)
{
    StartOpen();
    for (int i = 0; i < 50; ++i)
        Write(In(QStringLiteral("f%1.dxf").arg(i)), "data");
    QFile::remove(In(QStringLiteral("f3.dxf")));
    // Fifty new files and one removal, all waiting at once, still make a single report.
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Tick(), 0);
}

TEST_F(DirectoryWatcherTest, SubfoldersAndTheirContentsAreNotReported)
{
    StartOpen();
    const QString sub = In(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(sub));
    EXPECT_EQ(Tick(), 0) << "new subfolder";
    Write(sub + QStringLiteral("/inner.dxf"), "x");
    EXPECT_EQ(Tick(), 0) << "file inside a subfolder";
    // The owner keeps all three rights, because removeRecursively() below must still be able to
    // empty the folder.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(Tick(), 0) << "subfolder attributes";
    ASSERT_TRUE(QDir().rename(sub, In(QStringLiteral("sub2"))));
    EXPECT_EQ(Tick(), 0) << "subfolder renamed";
    ASSERT_TRUE(QDir(In(QStringLiteral("sub2"))).removeRecursively());
    EXPECT_EQ(Tick(), 0) << "subfolder removed";
}

TEST_F(DirectoryWatcherTest, FolderRemovedAndMadeAgainIsWatchedAgain)
{
    StartOpen();
    ASSERT_TRUE(QDir(m_source).removeRecursively());
    Tick();
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    EXPECT_TRUE(m_watcher.isWatching()) << "still counts as running";
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(m_watcher.state(), WatchState::Opening) << "no folder yet";
    ASSERT_TRUE(QDir().mkpath(m_source));
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(m_watcher.state(), WatchState::Watching);
    // An inotify watch belongs to the inode and not to the path. One left from the removed folder
    // would not see this file, so the report shows that the new folder was opened.
    Write(In(QStringLiteral("back.dxf")), "x");
    EXPECT_EQ(Tick(), 1);
}

TEST_F(DirectoryWatcherTest, FolderMovedAwayIsLeftAndItsPathWatchedAgain)
{
    StartOpen();
    const QString moved = m_root.filePath(QStringLiteral("moved"));
    // An inotify watch goes along with a renamed folder, so the watcher has to notice the move and
    // let go, or it would report files written under the new name.
    ASSERT_TRUE(QDir().rename(m_source, moved));
    Tick();
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    Write(moved + QStringLiteral("/elsewhere.dxf"), "x");
    EXPECT_EQ(Tick(), 0) << "the moved folder is no longer the source";
    ASSERT_TRUE(QDir().mkpath(m_source));
    Tick();
    Write(In(QStringLiteral("here.dxf")), "x");
    EXPECT_EQ(Tick(), 1);
}

TEST_F(DirectoryWatcherTest, StartedBeforeItsFolderExists)
{
    const QString later = m_root.filePath(QStringLiteral("later"));
    Start(m_watcher, later);
    // Several ticks in a row show that a failed open neither makes a report nor ends the attempts.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    ASSERT_TRUE(QDir().mkpath(later));
    Tick();
    EXPECT_EQ(m_watcher.state(), WatchState::Watching);
    Write(later + QStringLiteral("/first.dxf"), "x");
    EXPECT_EQ(Tick(), 1);
}

// The window tells the user when the source folder is not there: the
// watcher says so once per absence, and opened() when it is back.
TEST_F(DirectoryWatcherTest, AMissingFolderIsSaidOnceUntilItIsBack)
{
    // References to the live counts, so each check reads the value after the latest tick.
    const int& missing = m_ticked.reports.missing;
    const int& opened = m_ticked.reports.opened;
    const QString later = m_root.filePath(QStringLiteral("later"));
    Start(m_watcher, later);
    Tick();
    Tick();
    EXPECT_EQ(missing, 1);
    ASSERT_TRUE(QDir().mkpath(later));
    Tick();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(QDir().rename(later, m_root.filePath(QStringLiteral("gone"))));
    Tick(); // finds the folder lost
    Tick();
    Tick();
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(opened, 1);
    // A restart on a missing folder says it again.
    Start(m_watcher, later);
    Tick();
    // No stop() came before this start(), so starting a running watcher also has to forget that
    // the absence was already told.
    EXPECT_EQ(missing, 3);
}

// While a copy run has the writer check, the watcher reads nothing; what
// came meanwhile is reported once it is handed back.
TEST_F(DirectoryWatcherTest, ChangesDuringALentRunAreReportedWhenItIsBack)
{
    test_support::QtLoopWatch loop;
    Start(loop.watcher, m_source);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return loop.watcher.state() == WatchState::Watching; }, 5000));
    // Nothing in this test reads events for a run, so the one for during.dxf stays in the inotify
    // queue. Lending must neither drop it nor report it before takeBackFromRun().
    loop.watcher.lendToRun();
    Write(In(QStringLiteral("during.dxf")), "x");
    // The source is readable now: served events would report it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(loop.reports.changes, 0);
    loop.watcher.takeBackFromRun();
    EXPECT_TRUE(QTest::qWaitFor([&] { return loop.reports.changes == 1; }, 20000));
}

TEST_F(DirectoryWatcherTest, StopTwiceOrWithoutStartLeavesItStopped)
{
    // stop() has to be harmless before the first start and on a watcher that is already stopped.
    m_watcher.stop();
    EXPECT_EQ(m_watcher.state(), WatchState::Stopped);
    StartOpen();
    m_watcher.stop();
    m_watcher.stop();
    EXPECT_FALSE(m_watcher.isWatching());
    EXPECT_EQ(m_watcher.state(), WatchState::Stopped);
    Write(In(QStringLiteral("while-stopped.dxf")), "x");
    EXPECT_EQ(Tick(), 0) << "a stopped watcher does nothing";
}

TEST_F(DirectoryWatcherTest, ChangesWhileStoppedAreNotReportedAfterARestart)
{
    StartOpen();
    m_watcher.stop();
    Write(In(QStringLiteral("while-stopped.dxf")), "x");
    // A restart takes the folder as it finds it: while-stopped.dxf belongs to the starting state
    // and is no change.
    StartOpen();
    EXPECT_EQ(Tick(), 0);
}

TEST_F(DirectoryWatcherTest, AReportThatStopsTheWatcherEndsTheTickCleanly)
{
    m_ticked.reports.onChange = [this] { m_watcher.stop(); };
    // Written before the folder is opened, so onChange does not run yet; its removal is the change
    // that comes together with the lost folder.
    Write(In(QStringLiteral("doomed.dxf")), "x");
    StartOpen();
    ASSERT_TRUE(QDir(m_source).removeRecursively()); // a change and a lost folder at once
    EXPECT_EQ(Tick(), 1);
    // onChange stops the watcher in the middle of the tick. If the tick then went on to handle the
    // lost folder, the state would end as Opening.
    EXPECT_EQ(m_watcher.state(), WatchState::Stopped);
}

TEST_F(DirectoryWatcherTest, ListingComparisonAloneWhenInotifyCannotBeHad)
{
    test_support::TickedWatch listing(FolderWatcher::Options{.listingOnly = true});
    Watch(listing);
    StartOpen();
    EXPECT_TRUE(listing.watcher.comparesListing());
    // Gives the number of the first tick that reported, counted from 1, or 0 when a whole listing
    // interval passed without a report.
    auto ticksUntilReport = [this] {
        for (int i = 1; i <= kListingTicks; ++i) {
            if (Tick() != 0)
                return i;
        }
        return 0;
    };
    Write(In(QStringLiteral("a.dxf")), "x");
    // The report comes on the last tick of the interval. Each call uses up one interval, whether
    // it ends with a report or with 0, so the next change is again made at the start of one.
    EXPECT_EQ(ticksUntilReport(), kListingTicks);
    // Appending takes the size from 1 to 7 bytes, so the listings differ even if both writes got
    // the same modified time.
    Write(In(QStringLiteral("a.dxf")), "longer", QIODevice::Append);
    EXPECT_EQ(ticksUntilReport(), kListingTicks);
    ASSERT_TRUE(QDir().mkdir(In(QStringLiteral("sub"))));
    EXPECT_EQ(ticksUntilReport(), 0) << "subfolders are not compared";
    ASSERT_TRUE(QDir(m_source).removeRecursively());
    // Without inotify the loss of the folder comes to light at the next comparison, so a whole
    // interval has to pass; whether it also counts as a change does not matter here.
    ticksUntilReport();
    EXPECT_EQ(listing.watcher.state(), WatchState::Opening);
}

TEST_F(DirectoryWatcherTest, OpensOnItsOwnTimerAndReportsFromTheEventLoop)
{
    test_support::QtLoopWatch loop;
    const int& reports = loop.reports.changes;
    Start(loop.watcher, m_source);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return loop.watcher.state() == WatchState::Watching; }, 5000));
    Write(In(QStringLiteral("timed.dxf")), "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports >= 1; }, 5000));
    // The pause after a report ends, and what comes then is reported too.
    const int before = reports;
    // before is a copy while reports refers to the live count, so the wait ends with the first
    // further report.
    Write(In(QStringLiteral("later.dxf")), "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports > before; }, 5000));
}

TEST_F(DirectoryWatcherTest, AReportFromTheEventLoopThatStopsTheWatcherEndsCleanly)
{
    test_support::QtLoopWatch loop;
    // Here stop() is called while the event loop is delivering the change, so the watcher has to
    // bear being stopped from inside its own report.
    loop.reports.onChange = [&] { loop.watcher.stop(); };
    Start(loop.watcher, m_source);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return loop.watcher.state() == WatchState::Watching; }, 5000));
    Write(In(QStringLiteral("doomed.dxf")), "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loop.watcher.isWatching(); }, 5000));
    EXPECT_EQ(loop.reports.changes, 1);
}

TEST_F(DirectoryWatcherTest, StartedThroughThePortableInterfaceOnANameThatIsNotUtf8)
{
    // "caf\xE9": Latin-1, not valid UTF-8; the watch must open this very folder.
    const std::filesystem::path folder =
        std::filesystem::path(m_source.toStdString()) / std::string("caf\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // QTemporaryDir cannot remove a name it cannot decode.
    struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd()
        {
            std::error_code ignored;
            // The error_code form does not throw for file system errors; an exception leaving a
            // destructor would end the program.
            std::filesystem::remove_all(path, ignored);
        }
    } removedAtEnd{folder};
    // start() takes a std::filesystem::path, so the byte 0xE9 reaches the watcher without a detour
    // through QString, which could not give it back.
    DirectoryWatch& watch = m_watcher;
    watch.start(folder);
    EXPECT_TRUE(watch.isWatching());
    Tick();
    ASSERT_EQ(m_watcher.state(), WatchState::Watching);
    // The stream is a temporary and closes at the end of this statement, so its events wait before
    // the tick.
    std::ofstream(folder / "a.dxf") << "x";
    EXPECT_EQ(Tick(), 1);
    watch.stop();
    EXPECT_FALSE(watch.isWatching());
}

TEST_F(DirectoryWatcherTest, SaysWhenItsFolderIsOpen)
{
    const int& opened = m_ticked.reports.opened;
    const QString later = m_root.filePath(QStringLiteral("later"));
    Start(m_watcher, later);
    Tick();
    EXPECT_EQ(opened, 0) << "no folder yet";
    ASSERT_TRUE(QDir().mkpath(later));
    Tick();
    EXPECT_EQ(opened, 1);
    Tick();
    EXPECT_EQ(opened, 1) << "once per open";
    ASSERT_TRUE(QDir(later).removeRecursively());
    // This tick has to find the folder gone before it is made again, so that the next one is a new
    // open.
    Tick();
    ASSERT_TRUE(QDir().mkpath(later));
    Tick();
    EXPECT_EQ(opened, 2) << "the folder came back";
}

TEST_F(DirectoryWatcherTest, AFuseFolderIsComparedByListingAndTheChoiceIsMadeAtEveryOpen)
{
    StartOpen();
    EXPECT_FALSE(m_watcher.comparesListing());
    // Removing the folder sends the watcher back to Opening, so its next open happens on the mount
    // and the choice is made anew.
    ASSERT_TRUE(QDir(m_source).removeRecursively());
    Tick();
    ASSERT_EQ(m_watcher.state(), WatchState::Opening);
    {
        // Lives for this block: its destruction at the closing brace is the unmount that the rest
        // of the test needs.
        test_support::CaseFoldingMount mount(m_root.filePath(QStringLiteral("backing")), m_source);
        if (!mount.mounted())
            GTEST_SKIP() << mount.whyNot().toStdString();
        Tick();
        ASSERT_EQ(m_watcher.state(), WatchState::Watching);
        EXPECT_TRUE(m_watcher.comparesListing()) << "FUSE: other writers raise no local event";
    }
    // Unmounted: the path names the local folder below the mount again.
    for (int i = 0; i < kListingTicks; ++i)
        Tick();
    // The comparison on the last tick of the interval finds another folder at the path and lets go
    // of the old one. The loop count is exact: one tick more and the state would already be
    // Watching.
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    Tick();
    EXPECT_EQ(m_watcher.state(), WatchState::Watching);
    EXPECT_FALSE(m_watcher.comparesListing());
}

} // namespace
