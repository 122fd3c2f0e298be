// Dropped and unread events: a real overflow of the watch's queue, made by
// queuing more events than the kernel holds for one inotify instance
// (without lowering any limit), and more waiting events than one poll reads.

#include "inotify_test_support.h"
#include "platform/linux/clocks.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/qt/path_codec.h"

#include <gtest/gtest.h>

namespace inotify_overflow_test
{

// Beyond this many queued events a flood would take too long for a test.
constexpr long kMostEventsToFlood = 4L * 1024 * 1024;

TEST(InotifyOverflow, AfterDroppedEventsEveryNameIsUnknownUntilConfirmed)
{
    const long limit = MaxQueuedInotifyEvents();
    if (limit <= 0 || limit > kMostEventsToFlood)
        GTEST_SKIP() << "fs.inotify.max_queued_events is " << limit << ": too many to flood";
    const struct {
        const char* what;
        bool writerSeenFirst; // its open and first write were read before the flood
        WriterProcess::User user;
    } cases[] = {
        {"a writer at work before events were dropped", true, WriterProcess::User::Own},
        {"a writer that began while events were dropped", false, WriterProcess::User::Own},
        {"another user's writer that began while events were dropped", false,
         WriterProcess::User::Nobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.user == WriterProcess::User::Nobody && !RunningAsRoot())
            continue; // only root can start a writer as nobody
        WatchedFolders folders;
        ASSERT_TRUE(folders.isValid());
        const QString noise = folders.inPath(QStringLiteral("noise"));
        QFile(noise).open(QIODevice::WriteOnly);
        platform::InotifyDirWatch watch;
        ASSERT_EQ(watch.open(platform::pathFromText(folders.in())),
                  platform::InotifyDirWatch::OpenResult::Opened);
        const std::string name("f");
        const std::string neverSeen("never-seen");
        WriterProcess writer(c.user);
        const QString open = QStringLiteral("open-write ") + folders.inPath(QStringLiteral("f"));
        if (c.writerSeenFirst) {
            ASSERT_TRUE(writer.Do(open));
            ASSERT_TRUE(writer.Do(QStringLiteral("write 100")));
            EXPECT_TRUE(watch.mayBeWriting(name));
        }
        const int64_t before = platform::monotonicNowNs();
        // Two events per open and close: the queue fills and the rest is dropped.
        ASSERT_TRUE(OpenAndCloseReadOnly(noise, limit / 2 + 64));
        if (!c.writerSeenFirst) {
            ASSERT_TRUE(writer.Do(open));
            ASSERT_TRUE(writer.Do(QStringLiteral("write 100")));
        }
        // Half written and open: what the events say still stands, but the
        // name is unknown, as is every other.
        EXPECT_EQ(watch.mayBeWriting(name), c.writerSeenFirst);
        const int64_t after = platform::monotonicNowNs();
        EXPECT_TRUE(watch.writersUnknown(name));
        EXPECT_TRUE(watch.writersUnknown(neverSeen));
        EXPECT_TRUE(watch.writersUnknown(std::string("noise")));
        EXPECT_TRUE(watch.poll().changed) << "dropped events count as a change";
        for (const std::string& each : {name, neverSeen}) {
            EXPECT_GE(watch.lastChangeNs(each), before);
            EXPECT_LE(watch.lastChangeNs(each), after);
        }

        // Events after the overflow are followed again.
        ASSERT_TRUE(writer.Do(QStringLiteral("write 100")));
        EXPECT_TRUE(watch.mayBeWriting(name));
        EXPECT_TRUE(watch.openSeen(name));
        EXPECT_TRUE(watch.writersUnknown(name));
        EXPECT_GT(watch.lastChangeNs(name), after);
        // A close does not prove the count right: the name stays unknown.
        ASSERT_TRUE(writer.Do(QStringLiteral("close")));
        EXPECT_FALSE(watch.mayBeWriting(name));
        EXPECT_TRUE(watch.writersUnknown(name));

        watch.confirmNoWriter(name);
        EXPECT_FALSE(watch.writersUnknown(name));
        EXPECT_FALSE(watch.mayBeWriting(name));
        EXPECT_FALSE(watch.openSeen(name));
        EXPECT_TRUE(watch.writersUnknown(neverSeen)) << "confirmed one by one";
    }
}

TEST(InotifyOverflow, EventsAPollLeftUnreadLeaveEveryNameUnknownUntilRead)
{
    // Long names make big events: more than one poll reads, well within
    // the queue.
    constexpr long kOpens = 1200;
    const long limit = MaxQueuedInotifyEvents();
    if (limit < 2 * kOpens + 64)
        GTEST_SKIP() << "fs.inotify.max_queued_events is " << limit << ": too few for a backlog";
    WatchedFolders folders;
    ASSERT_TRUE(folders.isValid());
    const QString noise = folders.inPath(QString(250, QLatin1Char('n')));
    QFile(noise).open(QIODevice::WriteOnly);
    platform::InotifyDirWatch watch;
    ASSERT_EQ(watch.open(platform::pathFromText(folders.in())),
              platform::InotifyDirWatch::OpenResult::Opened);
    const std::string name("f");
    ASSERT_TRUE(OpenAndCloseReadOnly(noise, kOpens));
    const int64_t flooded = platform::monotonicNowNs();

    EXPECT_FALSE(watch.poll().changed) << "opens and reads are no change";
    EXPECT_TRUE(watch.writersUnknown(name)) << "its events may still wait";
    EXPECT_GE(watch.lastChangeNs(name), flooded);

    EXPECT_FALSE(watch.mayBeWriting(name)); // reads all that waits
    EXPECT_FALSE(watch.writersUnknown(name));
    EXPECT_EQ(watch.lastChangeNs(name), 0);
}

} // namespace inotify_overflow_test
