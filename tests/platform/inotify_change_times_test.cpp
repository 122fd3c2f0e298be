// When the inotify watch saw a name last changed, for the quiet rule: what
// real commands count as a change and what does not (opens and reads, as
// our own copy does), and that idle names are let go, driven with the real
// events of real commands at chosen times.

#include "inotify_test_support.h"
#include "platform/linux/clocks.h"
#include "platform/linux/inotify_write_state.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/qt/path_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <vector>

namespace inotify_change_times_test
{

const QString kOwnCopy = QStringLiteral("@own-copy"); // our copy's read-only open and close

TEST(InotifyChangeTimes, OnlyChangesOfANameCountNotOpensAndReads)
{
    const struct {
        const char* what;
        const char* setup; // shell commands in the watched folder; the file is "f"
        QString command;
        bool change;
    } cases[] = {
        {"created", ":", QStringLiteral(": >f"), true},
        {"appended to", ": >f", QStringLiteral("printf x >>f"), true},
        {"opened for writing, closed unwritten", ": >f", QStringLiteral("exec 3>>f; exec 3>&-"),
         true},
        {"attributes changed", ": >f", QStringLiteral("chmod 600 f"), true},
        {"renamed inside the folder", ": >g", QStringLiteral("mv g f"), true},
        {"moved in from outside", ": >../outside/a", QStringLiteral("mv ../outside/a f"), true},
        {"linked in", ": >../outside/a", QStringLiteral("ln ../outside/a f"), true},
        {"read", ": >f", QStringLiteral("cat f >/dev/null"), false},
        {"copied by us", ": >f", kOwnCopy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedFolders folders;
        ASSERT_TRUE(folders.isValid());
        platform::InotifyDirWatch watch;
        ASSERT_EQ(watch.open(platform::pathFromText(folders.in())),
                  platform::InotifyDirWatch::OpenResult::Opened);
        ShellSession shell(folders.in(), WriterProcess::User::Own);
        const std::string name("f");
        ASSERT_TRUE(shell.Run(QLatin1String(c.setup)));
        watch.mayBeWriting(name); // reads what the setup did
        const int64_t before = watch.lastChangeNs(name);
        const int64_t start = platform::monotonicNowNs();
        if (c.command == kOwnCopy)
            ASSERT_TRUE(OpenAndCloseReadOnly(folders.inPath(QStringLiteral("f"))));
        else
            ASSERT_TRUE(shell.Run(c.command)) << shell.output().constData();
        watch.mayBeWriting(name);
        const int64_t end = platform::monotonicNowNs();
        if (c.change) {
            EXPECT_GE(watch.lastChangeNs(name), start);
            EXPECT_LE(watch.lastChangeNs(name), end);
        } else {
            EXPECT_EQ(watch.lastChangeNs(name), before);
        }
        EXPECT_EQ(watch.lastChangeNs(std::string("never-seen")), 0);
    }
}

// The events of the watched folder, read from an inotify instance of our
// own with the masks the watch uses, to be fed to InotifyWriteState at
// times the test chooses.
class EventRecorder
{
public:
    struct Event {
        uint32_t mask;
        uint32_t cookie;
        std::string name;
    };
    explicit EventRecorder(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                              IN_MODIFY | IN_CLOSE_WRITE | IN_OPEN | IN_CLOSE_NOWRITE |
                              IN_EXCL_UNLINK);
    }
    ~EventRecorder() { ::close(m_fd); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Notes every waiting event into state at nowNs; how many there were.
    size_t FeedTo(platform::InotifyWriteState& state, int64_t nowNs)
    {
        size_t events = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length = 0;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t offset = 0; offset < length; ++events) {
                inotify_event event;
                std::memcpy(&event, buffer + offset, sizeof event);
                const char* name = buffer + offset + sizeof event;
                state.note(event.mask, event.cookie,
                           event.len > 0 ? std::string(name, strnlen(name, event.len)) : "", nowNs);
                offset += ssize_t(sizeof event + event.len);
            }
        }
        return events;
    }

private:
    int m_fd;
};

TEST(InotifyWriteState, IdleNamesAreLetGoButNotWhileOpenOrUnknown)
{
    constexpr int64_t kSecond = 1000000000;
    constexpr int64_t kLater = platform::InotifyWriteState::kForgetIdleNs + kSecond;
    WatchedFolders folders;
    ASSERT_TRUE(folders.isValid());
    EventRecorder events(folders.in());
    ShellSession shell(folders.in(), WriterProcess::User::Own);
    platform::InotifyWriteState state;

    // A file written and closed, one still open for writing, one moved in.
    const int64_t first = 5 * kSecond;
    ASSERT_TRUE(shell.Run(QStringLiteral(
        "printf x >closed; exec 3>open; printf x >&3; : >../outside/m; mv ../outside/m moved")));
    ASSERT_GT(events.FeedTo(state, first), 0u);
    EXPECT_EQ(state.followedNames(), 3u);
    EXPECT_EQ(state.lastChangeNs("closed"), first);

    // Long after, another name's event: only the closed file is let go, and
    // answers as never changed.
    const int64_t second = first + kLater;
    ASSERT_TRUE(shell.Run(QStringLiteral(": >other")));
    events.FeedTo(state, second);
    EXPECT_EQ(state.lastChangeNs("closed"), 0);
    EXPECT_FALSE(state.mayBeWriting("closed"));
    EXPECT_FALSE(state.writersUnknown("closed"));
    EXPECT_TRUE(state.mayBeWriting("open"));
    EXPECT_EQ(state.lastChangeNs("open"), first);
    EXPECT_TRUE(state.writersUnknown("moved"));
    EXPECT_EQ(state.followedNames(), 3u);

    // Once closed and confirmed, they go too.
    ASSERT_TRUE(shell.Run(QStringLiteral("exec 3>&-")));
    events.FeedTo(state, second);
    state.confirmNoWriter("moved", second);
    const int64_t third = second + kLater;
    ASSERT_TRUE(shell.Run(QStringLiteral(": >last")));
    events.FeedTo(state, third);
    EXPECT_EQ(state.followedNames(), 1u);
    EXPECT_FALSE(state.writersUnknown("moved"));

    // After events were dropped, a confirmed name let go is unknown again,
    // never known.
    const long limit = MaxQueuedInotifyEvents();
    if (limit <= 0 || limit > 4L * 1024 * 1024)
        return;
    ASSERT_TRUE(OpenAndCloseReadOnly(folders.inPath(QStringLiteral("last")), limit / 2 + 64));
    events.FeedTo(state, third);
    EXPECT_TRUE(state.writersUnknown("last"));
    state.confirmNoWriter("last", third);
    EXPECT_FALSE(state.writersUnknown("last"));
    ASSERT_TRUE(shell.Run(QStringLiteral(": >after")));
    events.FeedTo(state, third + kLater);
    EXPECT_TRUE(state.writersUnknown("last"));
    EXPECT_EQ(state.lastChangeNs("last"), third) << "when the events were dropped";
}

} // namespace inotify_change_times_test
