// The watcher's writer check, as the copy run asks it about files of the
// watched folder, with real writer processes: a writer that pauses with
// its file open, one that opened it before watching began, one that writes
// through a shared mapping, another user's writer, a reader, a folder
// compared by listing, and files changed too recently to move.

#include "engine/writer_check.h"
#include "platform/linux/source_hold.h"
#include "shell/linux/linux_writer_evidence.h"
#include "shell/qt/path_codec.h"
#include "support/fs_path.h"
#include "support/linux_watch.h"
#include "support/wait_until.h"
#include "support/writer_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace
{

class WriterCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_source = m_root.filePath(QStringLiteral("src"));
        ASSERT_TRUE(QDir().mkpath(m_source));
        // A shared drop folder: other users may write into it.
        QFile::setPermissions(m_root.path(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(m_source, QFileDevice::Permissions(0x7777));
    }
    // Starts w on the source folder and serves until it is open.
    void StartOpen(test_support::QtLoopWatch& w)
    {
        w.watcher.start(platform::pathFromText(m_source));
        ASSERT_TRUE(WaitUntil([&] { return w.watcher.state() == WatchState::Watching; }));
    }
    // Serves the events that wait now, as the event loop would between two
    // asks of a run.
    static void Serve()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // What the check answers to a copy run that opened the file as a run
    // does: with the lease the kernel grants (withLease), or as a run that
    // could not have one (another user's file, no CAP_LEASE).
    static SourceReadiness Ask(test_support::QtLoopWatch& w, const QString& path,
                               bool withLease = false)
    {
        platform::SourceHold hold;
        if (hold.open(fsPath(path)) != 0)
            return SourceReadiness::Ready; // nothing there: a run would not ask
        if (withLease && hold.lease() == platform::LeaseResult::OpenForWriting) {
            w.watcher.writerCheck().noteBeingWritten(platform::pathFromText(path));
            return SourceReadiness::BeingWritten;
        }
        return w.watcher.writerCheck().readiness(platform::pathFromText(path), hold.identity(),
                                                 withLease && hold.leaseHeld());
    }
    static bool Writing(test_support::QtLoopWatch& w, const QString& path, bool withLease = false)
    {
        return Ask(w, path, withLease) == SourceReadiness::BeingWritten;
    }
    QString In(const QString& name) const { return m_source + QLatin1Char('/') + name; }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    static void MakeOld(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    static void Do(WriterProcess& writer, const QString& command, const QString& path = {})
    {
        ASSERT_TRUE(writer.Do(path.isEmpty() ? command : command + QLatin1Char(' ') + path))
            << command.toStdString() << ": " << writer.answer().constData();
    }

    QTemporaryDir m_root;
    QString m_source;
    test_support::QtLoopWatch m_watcher;
    const int& m_reports = m_watcher.reports.changes;
    const int& m_ready = m_watcher.reports.ready;
};

TEST_F(WriterCheckTest, AWriterThatPausesWithItsFileOpenHoldsItUntilItCloses)
{
    const struct {
        const char* what;
        WriterProcess::User user;
        bool withLease;
    } cases[] = {{"our own user", WriterProcess::User::Own, false},
                 {"another user", WriterProcess::User::Nobody, false},
                 {"another user, the kernel's lease", WriterProcess::User::Nobody, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.user == WriterProcess::User::Nobody && !RunningAsRoot())
            continue; // only root can start a writer as nobody
        test_support::QtLoopWatch watcher;
        StartOpen(watcher);
        const QString path =
            In(QStringLiteral("drawing-%1-%2.dxf").arg(int(c.user)).arg(c.withLease));
        WriterProcess writer(c.user);
        Do(writer, QStringLiteral("open-write"), path);
        Do(writer, QStringLiteral("write 100000"));
        // The pause: the settle window passes and a copy run asks.
        Serve();
        EXPECT_TRUE(Writing(watcher, path, c.withLease));
        Do(writer, QStringLiteral("write 100000"));
        EXPECT_TRUE(Writing(watcher, path, c.withLease));
        Do(writer, QStringLiteral("close"));
        EXPECT_NE(Ask(watcher, path, c.withLease), SourceReadiness::BeingWritten);
    }
}

TEST_F(WriterCheckTest, AFileOpenForWritingBeforeWatchingBeganIsHeld)
{
    const QString path = In(QStringLiteral("early.dxf"));
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), path);
    Do(writer, QStringLiteral("write 1000"));
    StartOpen(m_watcher);
    EXPECT_TRUE(Writing(m_watcher, path)) << "seen by /proc alone";
    Do(writer, QStringLiteral("close"));
    EXPECT_FALSE(Writing(m_watcher, path));
}

TEST_F(WriterCheckTest, AWriterThroughASharedMappingIsHeldUntilItUnmaps)
{
    for (const bool withLease : {false, true}) {
        SCOPED_TRACE(withLease ? "with the lease" : "without a lease");
        const QString path = In(QStringLiteral("mapped-%1.dxf").arg(withLease));
        Write(path, QByteArray(8192, 'o'));
        test_support::QtLoopWatch watcher;
        StartOpen(watcher);
        WriterProcess writer;
        Do(writer, QStringLiteral("open-rdwr"), path);
        Do(writer, QStringLiteral("map 8192"));
        Do(writer, QStringLiteral("close")); // the mapping keeps the file open
        Do(writer, QStringLiteral("map-write"));
        EXPECT_TRUE(Writing(watcher, path, withLease));
        Do(writer, QStringLiteral("unmap"));
        EXPECT_FALSE(Writing(watcher, path, withLease));
    }
}

TEST_F(WriterCheckTest, AFileOpenOnlyForReadingIsNotHeld)
{
    const QString path = In(QStringLiteral("read.dxf"));
    Write(path, "finished");
    WriterProcess before;
    Do(before, QStringLiteral("open-read"), path);
    StartOpen(m_watcher);
    WriterProcess during;
    Do(during, QStringLiteral("open-read"), path);
    Serve();
    EXPECT_FALSE(Writing(m_watcher, path));
    EXPECT_FALSE(Writing(m_watcher, path, true));
}

TEST_F(WriterCheckTest, AFileMovesOnlyOnceItHasBeenQuietForTheWholeInterval)
{
    StartOpen(m_watcher);
    const QString path = In(QStringLiteral("quiet.dxf"));
    Write(path, "written in one go");
    // However the settle timers fall, the run that asks now is too early.
    EXPECT_EQ(Ask(m_watcher, path, true), SourceReadiness::NotQuietYet);
    // The watcher looks again by itself when the file is due, and says so.
    EXPECT_TRUE(WaitUntil([&] { return m_ready > 0; }));
    EXPECT_EQ(Ask(m_watcher, path, true), SourceReadiness::Ready);

    // A write through a second name moves the file's own change time.
    const QString link = In(QStringLiteral("second-name.dat"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_TRUE(WaitUntil([&] { return Ask(m_watcher, path, true) == SourceReadiness::Ready; }));
    QFile second(link);
    ASSERT_TRUE(second.open(QIODevice::Append));
    second.write("more");
    second.close();
    EXPECT_EQ(Ask(m_watcher, path, true), SourceReadiness::NotQuietYet);
}

TEST_F(WriterCheckTest, AHeldFileThatIsFreedAgainIsReportedOnce)
{
    const QString path = In(QStringLiteral("held.dxf"));
    Write(path, QByteArray(4096, 'o'));
    StartOpen(m_watcher);
    WriterProcess writer;
    Do(writer, QStringLiteral("open-rdwr"), path);
    Do(writer, QStringLiteral("map 4096"));
    Do(writer, QStringLiteral("close"));
    ASSERT_TRUE(Writing(m_watcher, path, true));
    m_watcher.watcher.recheckHeldFiles();
    EXPECT_EQ(m_ready, 0) << "still mapped";
    Do(writer, QStringLiteral("unmap"));
    EXPECT_TRUE(WaitUntil([&] { return m_ready > 0; }));
    QTest::qWait(2 * int(watch_timing::kWriterLookEvery.count()));
    m_watcher.watcher.recheckHeldFiles();
    EXPECT_EQ(m_ready, 1) << "reported once";
}

TEST_F(WriterCheckTest, AListedFolderMovesAFileOnlyOnceItStayedTheSameForAnInterval)
{
    test_support::QtLoopWatch listing(FolderWatcher::Options{.listingOnly = true});
    const int& reports = listing.reports.changes;
    const int& ready = listing.reports.ready;
    const QString path = In(QStringLiteral("remote.dxf"));
    Write(path, "from another machine");
    MakeOld(path);
    StartOpen(listing);
    ASSERT_TRUE(listing.watcher.comparesListing());
    EXPECT_TRUE(Writing(listing, path)) << "not yet the same for an interval";
    // The watcher's own timers list the folder again and look at what it held.
    EXPECT_TRUE(WaitUntil([&] { return reports + ready > 0; }));
    EXPECT_TRUE(WaitUntil([&] { return !Writing(listing, path); }));

    const QString fresh = In(QStringLiteral("fresh.dxf"));
    Write(fresh, "just written");
    EXPECT_TRUE(WaitUntil([&] { return reports > 0; })) << "the listing saw it come";
    EXPECT_TRUE(Writing(listing, fresh))
        << "its modification time lies less than an interval in the past";
    Write(path, "changed again");
    EXPECT_TRUE(Writing(listing, path)) << "changed since the last listing";
}

TEST_F(WriterCheckTest, WithoutAWatchTheLeaseAndProcAreAsked)
{
    // A run that was settling when STOP came still takes place.
    const QString path = In(QStringLiteral("late.dxf"));
    Write(path, "x");
    EXPECT_FALSE(Writing(m_watcher, path));
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), path);
    EXPECT_TRUE(Writing(m_watcher, path));
    EXPECT_TRUE(Writing(m_watcher, path, true));
}

} // namespace
