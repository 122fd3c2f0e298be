// What the inotify watch tells of a file's writers at each stage of real
// writers (shell commands, our own read-only copy, an O_TMPFILE writer):
// while open, after pauses, after closing, after a fresh answer of the
// kernel. The kernel merges an event into the unread one before it when
// both are the same; the cases run their commands so that it does.

#include "inotify_test_support.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/qt/path_codec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace inotify_writer_sequences_test
{

struct Answers {
    bool writing; // mayBeWriting
    bool open;    // openSeen
    bool unknown; // writersUnknown
};
constexpr Answers kFree{false, false, false};
constexpr Answers kWriting{true, true, false};
constexpr Answers kUnknown{false, false, true};
constexpr Answers kUnknownWriting{true, true, true};

// Steps that the test does itself rather than the shell.
const QString kConfirm = QStringLiteral("@confirm");   // a fresh answer: nobody writes
const QString kOwnCopy = QStringLiteral("@own-copy");  // our copy's read-only open and close
const QString kTmpfile = QStringLiteral("@o-tmpfile"); // written unnamed, then linked in

struct Step {
    QString command;                 // run in the watched folder; the file is "f"
    std::optional<Answers> expected; // none where no event can tell
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

// Writes an unnamed file in folder, links it in as name and closes it.
bool LinkTmpfile(const QString& folder, const QString& name)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "data", 4) == 4;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const bool linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD,
                                 QFile::encodeName(folder + QLatin1Char('/') + name).constData(),
                                 AT_SYMLINK_FOLLOW) == 0;
    return ::close(fd) == 0 && written && linked;
}

void RunCase(const Case& c, WriterProcess::User user)
{
    WatchedFolders folders;
    ASSERT_TRUE(folders.isValid());
    platform::InotifyDirWatch watch;
    ASSERT_EQ(watch.open(platform::pathFromText(folders.in())),
              platform::InotifyDirWatch::OpenResult::Opened);
    ShellSession shell(folders.in(), user);
    const std::string name("f");
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.command.toStdString());
        if (step.command == kConfirm)
            watch.confirmNoWriter(name);
        else if (step.command == kOwnCopy)
            ASSERT_TRUE(OpenAndCloseReadOnly(folders.inPath(QStringLiteral("f"))));
        else if (step.command == kTmpfile)
            ASSERT_TRUE(LinkTmpfile(folders.in(), QStringLiteral("f")));
        else
            ASSERT_TRUE(shell.Run(step.command)) << shell.output().constData();
        if (!step.expected)
            continue;
        // mayBeWriting() reads what waits; the others answer from that.
        EXPECT_EQ(watch.mayBeWriting(name), step.expected->writing);
        EXPECT_EQ(watch.openSeen(name), step.expected->open);
        EXPECT_EQ(watch.writersUnknown(name), step.expected->unknown);
    }
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"a second open merged into the first: the write after the close reveals it",
         {// Both opens wait unread: one IN_OPEN, and head's close looks like the last.
          {QStringLiteral("exec 3>>f; head -c 100 /dev/zero >>f"), std::nullopt},
          {QStringLiteral("printf x >&3"), kWriting},
          {QStringLiteral("sleep 0.2; printf x >&3"), kWriting},
          // Another writer comes and goes; descriptor 3 is still open.
          {QStringLiteral("head -c 10 /dev/zero >>f"), kWriting},
          {QStringLiteral("exec 3>&-"), kFree}}},
        {"two closes merged into one: writing until a fresh answer",
         {{QStringLiteral("exec 3>>f"), kWriting},
          {QStringLiteral("exec 4>>f"), kWriting},
          {QStringLiteral("printf x >&3"), kWriting},
          {QStringLiteral("exec 3>&- 4>&-"), kWriting},
          {kConfirm, kFree},
          {QStringLiteral("printf y >>f"), kFree}}},
        {"a reader while a writer is at work",
         {{QStringLiteral("exec 3>>f; printf x >&3"), kWriting},
          {QStringLiteral("cat f >/dev/null"), kWriting},
          {kOwnCopy, kWriting},
          {QStringLiteral("exec 3>&-"), kFree}}},
        {"the creator's open merged with a reader's",
         {{QStringLiteral("exec 3>f; cat f >/dev/null"), kUnknown},
          {QStringLiteral("printf x >&3"), kUnknownWriting},
          {QStringLiteral("exec 3>&-"), kUnknown},
          {kConfirm, kFree}}},
        {"linked in with ln, then copied by us",
         {{QStringLiteral("head -c 100 /dev/zero >../outside/a"), std::nullopt},
          {QStringLiteral("ln ../outside/a f"), kFree},
          {kOwnCopy, kFree},
          {kOwnCopy, kFree}}},
        {"linked in with cp -l, then copied by us",
         {{QStringLiteral("head -c 100 /dev/zero >../outside/a"), std::nullopt},
          {QStringLiteral("cp -l ../outside/a f"), kFree},
          {kOwnCopy, kFree}}},
        {"written unnamed (O_TMPFILE), linked in, then copied by us",
         {{kTmpfile, kFree}, {kOwnCopy, kFree}}},
        {"moved in from outside while open",
         {{QStringLiteral("exec 3>../outside/m; printf x >&3"), std::nullopt},
          {QStringLiteral("mv ../outside/m f"), kUnknown},
          {kOwnCopy, kUnknown},
          {QStringLiteral("printf y >&3"), kUnknownWriting},
          {QStringLiteral("exec 3>&-"), kUnknown},
          {kConfirm, kFree}}},
        {"renamed inside the folder while written",
         {{QStringLiteral("exec 3>g; printf x >&3"), std::nullopt},
          {QStringLiteral("mv g f"), kWriting},
          {QStringLiteral("printf y >&3"), kWriting},
          {QStringLiteral("exec 3>&-"), kFree}}},
        {"a writer that opened before a pause and writes after it",
         {{QStringLiteral("exec 3>f"), kWriting},
          {QStringLiteral("sleep 0.3"), kWriting},
          {QStringLiteral("printf x >&3"), kWriting},
          {QStringLiteral("exec 3>&-"), kFree}}},
    };
    return cases;
}

TEST(InotifyWriterSequences, EveryStageOfRealWritersAnswersSafely)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        RunCase(c, WriterProcess::User::Own);
    }
}

TEST(InotifyWriterSequences, AnotherUsersWritersAnswerTheSame)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root can start a shell as nobody";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        RunCase(c, WriterProcess::User::Nobody);
    }
}

} // namespace inotify_writer_sequences_test
