// A LogError.ini that is no regular file (a named pipe, a folder, a link)
// counts as not writable: the probe and the writer refuse it at once, and
// the log goes to the state folder instead. A regression here would hang,
// so each case runs on a thread with a bound, and a pipe that blocks is
// released by opening its reading end.

#include "platform/linux/app_paths.h"
#include "platform/linux/ini_log_writer.h"
#include "shell/qt/path_codec.h"

#include "support/environment_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace special_log_file_test
{

constexpr auto kBound = std::chrono::seconds(20);

struct Answers {
    QString logPath;
    bool written = false;
};

// Runs the probe and a write on the special file; false when they did not
// answer within the bound (the pipe is then opened for reading to let them
// go on, so the test ends).
bool AnswersInTime(const QString& folder, Answers* answers)
{
    const QString special = folder + QStringLiteral("/LogError.ini");
    auto work = std::async(std::launch::async, [&] {
        Answers result;
        result.logPath =
            platform::textFromPath(platform::errorLogPathFor(platform::pathFromText(folder)));
        result.written =
            platform::IniLogWriter().write(platform::pathFromText(special),
                                           "WHERE - 17.12.2024 09:05", "/out/a.dxf", "wasn't copy");
        return result;
    });
    const bool inTime = work.wait_for(kBound) == std::future_status::ready;
    if (!inTime) {
        const int reader = ::open(QFile::encodeName(special).constData(), O_RDONLY | O_NONBLOCK);
        *answers = work.get();
        if (reader >= 0)
            ::close(reader);
        return false;
    }
    *answers = work.get();
    return true;
}

TEST(SpecialLogFile, CountsAsNotWritableAndNeverBlocks)
{
    QTemporaryDir state;
    const test_support::EnvironmentGuard stateHome("XDG_STATE_HOME",
                                                   QFile::encodeName(state.path()));

    enum class Kind { NamedPipe, Folder, LinkToAFile };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"named pipe", Kind::NamedPipe},
                 {"folder", Kind::Folder},
                 {"link to a file", Kind::LinkToAFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        const QString special = program.filePath(QStringLiteral("LogError.ini"));
        const QByteArray name = QFile::encodeName(special);
        switch (c.kind) {
        case Kind::NamedPipe:
            ASSERT_EQ(mkfifo(name.constData(), 0644), 0);
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkdir(special));
            break;
        case Kind::LinkToAFile: {
            const QString target = program.filePath(QStringLiteral("elsewhere.ini"));
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            ASSERT_TRUE(QFile::link(target, special));
            break;
        }
        }
        Answers answers;
        EXPECT_TRUE(AnswersInTime(program.path(), &answers)) << "blocked on the special file";
        EXPECT_EQ(answers.logPath, state.path() + QStringLiteral("/RZ/LogError.ini"));
        EXPECT_FALSE(answers.written);
    }
}

} // namespace special_log_file_test
