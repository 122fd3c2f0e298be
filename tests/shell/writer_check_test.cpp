// The watcher's writer check, as the copy run asks it about files of the
// watched folder, with real writer processes: a writer that pauses with
// its file open, one that opened it before watching began, one that writes
// through a shared mapping, another user's writer, a reader, and a folder
// compared by listing.

#include "engine/writer_check.h"
#include "shell/directory_watcher.h"
#include "support/wait_until.h"
#include "support/writer_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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
    // Starts w on the source folder, opens it and counts its reports.
    void StartOpen(DirectoryWatcher& w)
    {
        QObject::connect(&w, &DirectoryWatcher::changed, [this] { ++m_reports; });
        w.start(m_source);
        w.tick();
        ASSERT_EQ(w.state(), WatchState::Watching);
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

    DirectoryWatcher m_watcher;
    QTemporaryDir m_root;
    QString m_source;
    int m_reports = 0;
};

TEST_F(WriterCheckTest, AWriterThatPausesWithItsFileOpenHoldsItUntilItCloses)
{
    const struct {
        const char* what;
        WriterProcess::User user;
    } writers[] = {{"our own user", WriterProcess::User::Own},
                   {"another user", WriterProcess::User::Nobody}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        if (w.user == WriterProcess::User::Nobody && !RunningAsRoot())
            continue; // only root can start a writer as nobody
        DirectoryWatcher watcher;
        StartOpen(watcher);
        const QString path = In(QStringLiteral("drawing-%1.dxf").arg(int(w.user)));
        WriterProcess writer(w.user);
        Do(writer, QStringLiteral("open-write"), path);
        Do(writer, QStringLiteral("write 100000"));
        // The pause: the settle window passes and a copy run asks.
        watcher.tick();
        EXPECT_TRUE(watcher.writerCheck().mayBeWriting(path));
        Do(writer, QStringLiteral("write 100000"));
        EXPECT_TRUE(watcher.writerCheck().mayBeWriting(path));
        Do(writer, QStringLiteral("close"));
        EXPECT_FALSE(watcher.writerCheck().mayBeWriting(path));
    }
}

TEST_F(WriterCheckTest, AFileOpenForWritingBeforeWatchingBeganIsHeld)
{
    const QString path = In(QStringLiteral("early.dxf"));
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), path);
    Do(writer, QStringLiteral("write 1000"));
    StartOpen(m_watcher);
    EXPECT_TRUE(m_watcher.writerCheck().mayBeWriting(path)) << "seen by /proc alone";
    Do(writer, QStringLiteral("close"));
    EXPECT_FALSE(m_watcher.writerCheck().mayBeWriting(path));
}

TEST_F(WriterCheckTest, AWriterThroughASharedMappingIsHeldUntilItUnmaps)
{
    const QString path = In(QStringLiteral("mapped.dxf"));
    Write(path, QByteArray(8192, 'o'));
    MakeOld(path);
    StartOpen(m_watcher);
    WriterProcess writer;
    Do(writer, QStringLiteral("open-rdwr"), path);
    Do(writer, QStringLiteral("map 8192"));
    Do(writer, QStringLiteral("close")); // the mapping keeps the file open
    Do(writer, QStringLiteral("map-write"));
    EXPECT_TRUE(m_watcher.writerCheck().mayBeWriting(path));
    Do(writer, QStringLiteral("unmap"));
    EXPECT_FALSE(m_watcher.writerCheck().mayBeWriting(path));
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
    m_watcher.tick();
    EXPECT_FALSE(m_watcher.writerCheck().mayBeWriting(path));
    EXPECT_FALSE(m_watcher.writerCheck().mayBeWriting(In(QStringLiteral("gone.dxf"))))
        << "a file that is not there has nothing to lose";
}

TEST_F(WriterCheckTest, AHeldFileThatIsFreedAgainIsReportedAsAChange)
{
    const QString path = In(QStringLiteral("held.dxf"));
    Write(path, QByteArray(4096, 'o'));
    MakeOld(path);
    StartOpen(m_watcher);
    WriterProcess writer;
    Do(writer, QStringLiteral("open-rdwr"), path);
    Do(writer, QStringLiteral("map 4096"));
    Do(writer, QStringLiteral("close"));
    ASSERT_TRUE(m_watcher.writerCheck().mayBeWriting(path));
    m_watcher.recheckHeldFiles();
    EXPECT_EQ(m_reports, 0) << "still mapped";
    Do(writer, QStringLiteral("unmap"));
    m_watcher.recheckHeldFiles();
    EXPECT_EQ(m_reports, 1);
    m_watcher.recheckHeldFiles();
    EXPECT_EQ(m_reports, 1) << "reported once";
}

TEST_F(WriterCheckTest, AListedFolderMovesAFileOnlyOnceItStayedTheSameForAnInterval)
{
    DirectoryWatcher listing(DirectoryWatcher::Options{.listingOnly = true});
    const QString path = In(QStringLiteral("remote.dxf"));
    Write(path, "from another machine");
    MakeOld(path);
    StartOpen(listing);
    ASSERT_TRUE(listing.comparesListing());
    EXPECT_TRUE(listing.writerCheck().mayBeWriting(path)) << "not yet the same for an interval";
    // The watcher's own timers list the folder again and look at what it held.
    EXPECT_TRUE(WaitUntil([&] { return m_reports > 0; }));
    EXPECT_FALSE(listing.writerCheck().mayBeWriting(path));

    const QString fresh = In(QStringLiteral("fresh.dxf"));
    Write(fresh, "just written");
    EXPECT_TRUE(WaitUntil([&] { return m_reports > 1; })) << "the listing saw it come";
    EXPECT_TRUE(listing.writerCheck().mayBeWriting(fresh))
        << "its modification time lies less than an interval in the past";
    Write(path, "changed again");
    EXPECT_TRUE(listing.writerCheck().mayBeWriting(path)) << "changed since the last listing";
}

TEST_F(WriterCheckTest, WithoutAWatchOnlyProcIsAsked)
{
    // A run that was settling when STOP came still takes place.
    const QString path = In(QStringLiteral("late.dxf"));
    Write(path, "x");
    EXPECT_FALSE(m_watcher.writerCheck().mayBeWriting(path));
    WriterProcess writer;
    Do(writer, QStringLiteral("open-write"), path);
    EXPECT_TRUE(m_watcher.writerCheck().mayBeWriting(path));
}

} // namespace
