// What the platform layer tells about writers: /proc's open descriptors and
// shared writable mappings, inotify's write state per name, and the
// stability of a listed file, with real files and real writer processes.

#include "platform/linux/file_status.h"
#include "platform/linux/open_writers.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/qt/path_codec.h"
#include "support/writer_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace writer_guard_test
{

class WriterGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In the permissions set below, each hex digit stands for one of owner, user, group and
        // other, and 7 is read, write and execute. Without this, a writer running as nobody could
        // not create its file here, as a QTemporaryDir is private to its owner.
        ASSERT_TRUE(m_dir.isValid());
        // A shared drop folder: other users may write into it.
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777));
    }
    QString In(const QString& name) const { return m_dir.filePath(name); }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // Looks the file up by device and inode and takes a new snapshot at each call, so the answer
    // shows the state after the step just done. A file that is not there counts as not held, and
    // no snapshot is taken for it.
    static bool HeldForWriting(const QString& path)
    {
        const platform::FileIdentity file = platform::fileStatus(path.toStdString());
        return file.isValid() &&
               platform::OpenWriterSnapshot::take().holdsOpenForWriting(file.device, file.inode);
    }
    QTemporaryDir m_dir;
};

// One step of a writer, and whether the file counts as held for writing
// after it.
struct Step {
    const char* command; // "%1" stands for the file's path
    bool held;
};

// Runs the steps in one writer, so later ones act on the descriptor or mapping that earlier ones
// left. A failed command ends the run, since the states expected after it would mean nothing.
void RunSteps(WriterProcess& writer, const QString& path, std::initializer_list<Step> steps,
              const std::function<bool()>& held)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // "open-write %1" gets the file's path; a command without "%1", such as "close", goes out
        // unchanged.
        ASSERT_TRUE(writer.Do(QString::fromLatin1(step.command).replace(QLatin1String("%1"), path)))
            << writer.answer().constData();
        EXPECT_EQ(held(), step.held);
    }
}

TEST_F(WriterGuardTest, ProcShowsDescriptorsOpenForWritingAndSharedWritableMappings)
{
    // Larger than the 4096 bytes mapped below: touching a mapped page beyond the end of a file
    // raises SIGBUS.
    Write(In(QStringLiteral("old.dxf")), QByteArray(8192, 'o'));
    // An initializer_list does not own its steps. They live as long as this local table, so a row
    // must not be kept beyond it.
    const struct {
        const char* what;
        const char* file;
        std::initializer_list<Step> steps;
    } cases[] = {
        {"writer of a new file",
         "new.dxf",
         {{"open-write %1", true}, {"write 1000", true}, {"close", false}}},
        {"read-write descriptor", "old.dxf", {{"open-rdwr %1", true}, {"close", false}}},
        {"reader", "old.dxf", {{"open-read %1", false}, {"close", false}}},
        {"mapping kept after its descriptor was closed",
         "old.dxf",
         {{"open-rdwr %1", true},
          {"map 4096", true},
          {"close", true},
          {"map-write", true},
          {"unmap", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = In(QLatin1String(c.file));
        WriterProcess writer;
        // In the mapping row "close" still expects true: the descriptor is gone, but the mapping
        // can change the file until "unmap".
        RunSteps(writer, path, c.steps, [&] { return HeldForWriting(path); });
    }
}

TEST_F(WriterGuardTest, ProcShowsAnotherUsersWriterWhenRunningAsRoot)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root sees another user's descriptors and can start one as nobody";
    const QString path = In(QStringLiteral("theirs.dxf"));
    WriterProcess writer(WriterProcess::User::Nobody);
    RunSteps(writer, path, {{"open-write %1", true}, {"write 100", true}, {"close", false}},
             [&] { return HeldForWriting(path); });
}

TEST_F(WriterGuardTest, InotifyFollowsWhoStillHasANameOpenForWriting)
{
    Write(In(QStringLiteral("old.dxf")), QByteArray(8192, 'o'));
    // A new file counts as being written from its creation. An existing one counts from the first
    // write, since inotify's open event does not tell whether the file was opened for writing;
    // hence the false after "open-write" in the second row.
    const struct {
        const char* what;
        const char* file;
        WriterProcess::User user;
        bool changes;
        std::initializer_list<Step> steps;
    } cases[] = {
        {"created, written with a pause, closed",
         "new.dxf",
         WriterProcess::User::Own,
         true,
         {{"open-write %1", true}, {"write 10", true}, {"write 10", true}, {"close", false}}},
        {"an existing file appended to",
         "old.dxf",
         WriterProcess::User::Own,
         true,
         {{"open-write %1", false}, {"write 10", true}, {"close", false}}},
        {"a reader",
         "old.dxf",
         WriterProcess::User::Own,
         false,
         {{"open-read %1", false}, {"close", false}}},
        {"another user's writer",
         "theirs.dxf",
         WriterProcess::User::Nobody,
         true,
         {{"open-write %1", true}, {"write 10", true}, {"close", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.user == WriterProcess::User::Nobody && !RunningAsRoot())
            continue; // only root can start a writer as nobody
        // A new watch for each row, opened before the writer's first step: inotify tells what
        // happens after the watch is set, so an earlier creation would be missed.
        platform::InotifyDirWatch watch;
        ASSERT_EQ(watch.open(platform::pathFromText(m_dir.path())),
                  platform::InotifyDirWatch::OpenResult::Opened);
        WriterProcess writer(c.user);
        const std::string name(c.file);
        RunSteps(writer, In(QLatin1String(c.file)), c.steps,
                 [&] { return watch.mayBeWriting(name); });
        // mayBeWriting() reads the waiting events to find its answer, so it has to keep the change
        // it came across for the next poll().
        EXPECT_EQ(watch.poll().changed, c.changes) << "what the check read is still reported";
    }
}

} // namespace writer_guard_test
