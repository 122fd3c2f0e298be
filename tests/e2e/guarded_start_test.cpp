// The real program against a hostile setting: one instance per settings
// file whatever the environment, a lock that cannot be taken ends the start
// with status 3, standard error whose reader has gone does not end the run,
// and a named pipe named LogError.ini does not hang it.

#include "e2e_fixture.h"

#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using e2e_test::kPatienceMs;
using e2e_test::ProgramTest;

namespace
{

constexpr int kExitLockUnavailable = 3;

class GuardedStartTest : public ProgramTest
{
protected:
    // A copy of the program in its own folder, so that its log lies there.
    QString ProgramCopy()
    {
        const QString folder = Path(QStringLiteral("bin"));
        QDir().mkpath(folder);
        const QString program = folder + QStringLiteral("/pelorix");
        if (!QFile::exists(program)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(PELORIX_BINARY), program));
            QFile::setPermissions(program, QFileInfo(QStringLiteral(PELORIX_BINARY)).permissions());
        }
        return program;
    }
    static bool Holds(const QString& file, const QByteArray& text)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) && in.readAll().contains(text);
    }
};

TEST_F(GuardedStartTest, OneInstancePerSettingsWhateverTheRuntimeFolder)
{
    StoreComplete();
    QProcess& first = Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(first));
    Drop(QStringLiteral("ready.dxf"));
    ASSERT_TRUE(Eventually([this] { return InDestination(QStringLiteral("ready.dxf")); }));
    const QString otherRuntime = Path(QStringLiteral("other-runtime"));
    QDir().mkpath(otherRuntime);
    for (const QString& runtime : {otherRuntime, QString()}) {
        SCOPED_TRACE(runtime.toStdString());
        QProcess& second = Start({QStringLiteral("/h")}, QStringLiteral(PELORIX_BINARY),
                                 {QStringLiteral("XDG_RUNTIME_DIR=") + runtime});
        ASSERT_TRUE(Finished(second)) << "a second instance ran on the same settings";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(GuardedStartTest, LockThatCannotBeTakenEndsTheStartWithStatusThree)
{
    StoreComplete();
    const QString elsewhere = Path(QStringLiteral("elsewhere.lock"));
    ASSERT_TRUE(QFile::link(elsewhere, Path(QStringLiteral("config/pelorix.lock"))));
    Write(Path(QStringLiteral("plain-file")), "not a folder");
    const struct {
        const char* name;
        QStringList environment;
    } cases[] = {
        {"lock file is a symbolic link", {}},
        // Tries the display for its box, and goes on without one.
        {"lock file is a symbolic link, display unreachable",
         {QStringLiteral("DISPLAY=:97"), QStringLiteral("WAYLAND_DISPLAY=no-such-wayland")}},
        {"settings folder cannot be made",
         {QStringLiteral("XDG_CONFIG_HOME=") + Path(QStringLiteral("plain-file/config"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess& run =
            Start({QStringLiteral("/h")}, QStringLiteral(PELORIX_BINARY), c.environment);
        ASSERT_TRUE(Finished(run));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), kExitLockUnavailable);
        const QByteArray errors = run.readAllStandardError();
        EXPECT_TRUE(errors.contains("Pelorix: The instance lock ")) << errors.constData();
        EXPECT_TRUE(errors.contains("pelorix.lock")) << errors.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "the link was not followed";
    Drop(QStringLiteral("stays.dxf"));
    EXPECT_TRUE(InSource(QStringLiteral("stays.dxf")));
    EXPECT_FALSE(InDestination(QStringLiteral("stays.dxf")));
}

TEST_F(GuardedStartTest, StandardErrorWithoutReaderDoesNotEndTheRun)
{
    StoreComplete(Path(QStringLiteral("no-such-destination")));
    const QString program = ProgramCopy();
    const QString log = Path(QStringLiteral("bin/LogError.ini"));
    // Standard error is the writing end of a pipe, handed down by a shell
    // that then becomes the program; QProcess's own channel would be read.
    // Only the writing end goes to the program.
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(pipeEnds[1], F_SETFD, 0), 0);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment());
    // SIGPIPE as a terminal gives it, whatever this test process does with
    // it.
    process->setChildProcessModifier([] {
        struct sigaction action {
        };
        action.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &action, nullptr);
    });
    process->start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" /h /m 2>&%1").arg(pipeEnds[1]), program});
    ASSERT_TRUE(process->waitForStarted(kPatienceMs));
    QProcess& run = *process;
    m_processes.push_back(std::move(process));
    ::close(pipeEnds[0]); // the reader goes
    ::close(pipeEnds[1]);
    ASSERT_TRUE(WaitReady(run));

    // Each failed run's box goes to the closed standard error; the second
    // run shows that the first message did not end the program.
    for (const char* name : {"first.dxf", "second.dxf"}) {
        SCOPED_TRACE(name);
        Drop(QLatin1String(name));
        Eventually([&] { return Holds(log, name) || run.state() != QProcess::Running; });
        ASSERT_EQ(run.state(), QProcess::Running) << "ended by the message to standard error";
        ASSERT_TRUE(Holds(log, name)) << "not logged";
    }
    ASSERT_EQ(::kill(pid_t(run.processId()), SIGTERM), 0);
    ASSERT_TRUE(Finished(run));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
}

TEST_F(GuardedStartTest, NamedPipeNamedLikeTheLogDoesNotHangTheRun)
{
    StoreComplete(Path(QStringLiteral("no-such-destination")));
    const QString program = ProgramCopy();
    ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("bin/LogError.ini"))).constData(), 0644),
              0);
    QProcess& run = Start({QStringLiteral("/h")}, program);
    ASSERT_TRUE(WaitReady(run));
    Drop(QStringLiteral("lost.dxf"));
    const QString fallback = Path(QStringLiteral("state/RZ/LogError.ini"));
    ASSERT_TRUE(Eventually([&] { return Holds(fallback, "lost.dxf"); }))
        << "the failure was not logged in the state folder";
    EXPECT_TRUE(InSource(QStringLiteral("lost.dxf")));
    ASSERT_EQ(::kill(pid_t(run.processId()), SIGTERM), 0);
    ASSERT_TRUE(Finished(run)) << "the run no longer answers SIGTERM";
    EXPECT_EQ(run.exitCode(), 0);
}

TEST_F(GuardedStartTest, ProgramInAFolderWhoseNameIsNotUtf8LogsBesideItself)
{
    StoreComplete(Path(QStringLiteral("no-such-destination")));
    // The folder and the copy are made by their bytes; the program is
    // started through a link with a plain name.
    const QByteArray folder = QFile::encodeName(Path(QStringLiteral("bin"))) + "\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray program = folder + "/pelorix";
    QFile binary(QStringLiteral(PELORIX_BINARY));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    const QByteArray image = binary.readAll();
    const int fd = ::open(program.constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, image.constData(), size_t(image.size())), image.size());
    ::close(fd);
    const QString link = Path(QStringLiteral("launcher"));
    ASSERT_EQ(::symlink(program.constData(), QFile::encodeName(link).constData()), 0);

    QProcess& run = Start({QStringLiteral("/h")}, link);
    ASSERT_TRUE(WaitReady(run));
    Drop(QStringLiteral("lost.dxf"));
    const QByteArray log = folder + "/LogError.ini";
    auto logged = [&log] {
        const int in = ::open(log.constData(), O_RDONLY);
        if (in < 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        ::close(in);
        return got > 0 && QByteArray(buffer, got).contains("lost.dxf");
    };
    EXPECT_TRUE(Eventually(logged)) << "not logged beside the program";
    run.terminate();
    EXPECT_TRUE(Finished(run));
    ::unlink(log.constData());
    ::unlink(program.constData());
    ::rmdir(folder.constData());
}

} // namespace
