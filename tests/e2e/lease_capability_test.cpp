// The program with the capability CAP_LEASE, as the Debian package installs
// it, run as an unprivileged user while another user writes into its source
// folder: it cannot see the writer in /proc, and inotify misses or muddles
// the writer's opens, yet the kernel's answer to a read lease tells. In
// every case the file is not moved while its writer is at work, and at the
// end the destination holds every byte and the source is gone. Without
// the capability the program says so once at start.

#include "lease_capability_fixture.h"

#include "platform/linux/lease_capability.h"

#include <algorithm>
#include <fcntl.h>

using e2e_test::LeaseCapabilityTest;
using e2e_test::StoppedProcess;
using test_support::runningAsRoot;

namespace
{

constexpr int kHalf = 100000;
const QByteArray kWarning = "without the capability CAP_LEASE";

class LeaseWriterTest : public LeaseCapabilityTest
{
protected:
    void SetUp() override
    {
        LeaseCapabilityTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!runningAsRoot())
            GTEST_SKIP() << "only root can set file capabilities and run two other users";
        QString why;
        m_program = CapableCopy(&why);
        if (m_program.isEmpty())
            GTEST_SKIP() << why.toStdString();
        StoreComplete();
        m_uid = ThrowawayUser();
        PrepareFoldersFor(m_uid);
        if (HasFatalFailure())
            return;
        QProcess& program = StartAs(m_uid, m_program);
        ASSERT_TRUE(WaitReady(program)) << program.readAllStandardError().constData();
        if (!HasLeaseCapability(program.processId()))
            GTEST_SKIP() << "file capabilities are not honoured here (a nosuid mount?)";
        m_pid = program.processId();
    }

    // The writer is still at work on name: the file stays where it is.
    void StaysWhileWritten(const QString& name, const char* when)
    {
        EXPECT_TRUE(InSource(name)) << name.toStdString() << " moved " << when;
        EXPECT_FALSE(InDestination(name)) << name.toStdString() << " copied " << when;
    }
    // The writer is done: the file arrives whole and leaves the source.
    void ArrivesWhole(const QString& name, const QByteArray& expected)
    {
        const QString target = Destination() + QLatin1Char('/') + name;
        ASSERT_TRUE(Eventually([&] { return !InSource(name) && Contents(target) == expected; }))
            << name.toStdString() << ": " << Contents(target).size() << " of " << expected.size()
            << " bytes";
    }
    // A writer of the user nobody.
    static std::unique_ptr<WriterProcess> Nobody()
    {
        return std::make_unique<WriterProcess>(WriterProcess::User::Nobody);
    }

    QString m_program;
    uid_t m_uid = 0;
    qint64 m_pid = 0;
};

// The writer holds its file open through one descriptor and writes it
// through a second open that it closes: while the program reads nothing,
// the kernel merges the two opens into one event, and the close seems to
// end the only writer.
TEST_F(LeaseWriterTest, MergedOpensOfAnotherUsersWriter)
{
    QProcess writer;
    writer.setWorkingDirectory(Source());
    {
        StoppedProcess stopped(m_pid);
        ASSERT_TRUE(stopped.stopped());
        writer.start(QStringLiteral("setpriv"),
                     {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                      QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("exec 3>>f.dxf; yes abcdefg | head -c %1 >> f.dxf; "
                                     "echo paused; read go; echo more >&3; exec 3>&-")
                          .arg(kHalf)});
        ASSERT_TRUE(writer.waitForStarted(e2e_test::kPatienceMs));
        ASSERT_TRUE(Eventually([&] {
            return writer.readAllStandardOutput().contains("paused") ||
                   writer.state() == QProcess::NotRunning;
        }));
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().constData();
    }
    RunHasPassed(QStringLiteral("marker.dxf"));
    StaysWhileWritten(QStringLiteral("f.dxf"), "while its writer paused");
    writer.write("go\n");
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(e2e_test::kPatienceMs));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
    QByteArray expected;
    while (expected.size() < kHalf)
        expected += "abcdefg\n";
    expected.truncate(kHalf);
    ArrivesWhole(QStringLiteral("f.dxf"), expected + "more\n");
}

// More events than the inotify queue holds arrive while another user's
// writer pauses with its half-written file open: the program learns only
// that events were lost, not who still writes.
TEST_F(LeaseWriterTest, AnInotifyQueueOverflowWhileAnotherUsersWriterPauses)
{
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
    const int queued = limit.readAll().trimmed().toInt();
    if (queued > 200000)
        GTEST_SKIP() << "the inotify queue holds " << queued << " events: too many to flood";
    const QString path = Source() + QStringLiteral("/f.dxf");
    const auto writer = Nobody();
    Do(*writer, QStringLiteral("open-write ") + path);
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    {
        // Stopped, the program reads none of the burst's events: the queue
        // overflows for sure.
        StoppedProcess stopped(m_pid);
        ASSERT_TRUE(stopped.stopped());
        const int burst = std::max(20000, queued + 1000);
        for (int i = 0; i < burst; ++i) {
            const QByteArray name =
                QFile::encodeName(Source() + QStringLiteral("/burst-%1.tmp").arg(i));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << name.constData();
            ::close(fd);
        }
    }
    RunHasPassed(QStringLiteral("marker.dxf"));
    StaysWhileWritten(QStringLiteral("f.dxf"), "after the overflow while its writer paused");
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    Do(*writer, QStringLiteral("close"));
    ArrivesWhole(QStringLiteral("f.dxf"), QByteArray(kHalf, 'a') + QByteArray(kHalf, 'b'));
}

// Written elsewhere on the same file system and moved in while still
// open: inotify reports only the move, no open.
TEST_F(LeaseWriterTest, AFileMovedInWhileAnotherUserWritesIt)
{
    const QString staged = Staging() + QStringLiteral("/f.dxf");
    const auto writer = Nobody();
    Do(*writer, QStringLiteral("open-write ") + staged);
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    ASSERT_TRUE(AsNobody({QStringLiteral("mv"), staged, Source() + QStringLiteral("/f.dxf")}));
    RunHasPassed(QStringLiteral("marker.dxf"));
    StaysWhileWritten(QStringLiteral("f.dxf"), "while its writer paused");
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    Do(*writer, QStringLiteral("close"));
    ArrivesWhole(QStringLiteral("f.dxf"), QByteArray(kHalf, 'a') + QByteArray(kHalf, 'b'));
}

// The file has a second name in the source folder, of an extension bound
// to nothing, and is written through that name: every event names the
// other name.
TEST_F(LeaseWriterTest, AFileWrittenThroughASecondName)
{
    const QString second = Source() + QStringLiteral("/b.dat");
    const auto writer = Nobody();
    Do(*writer, QStringLiteral("open-write ") + second);
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    ASSERT_TRUE(AsNobody({QStringLiteral("ln"), second, Source() + QStringLiteral("/f.dxf")}));
    RunHasPassed(QStringLiteral("marker1.dxf"));
    StaysWhileWritten(QStringLiteral("f.dxf"), "during its writer's first pause");
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    RunHasPassed(QStringLiteral("marker2.dxf"));
    StaysWhileWritten(QStringLiteral("f.dxf"), "during its writer's second pause");
    Do(*writer, QStringLiteral("write %1").arg(kHalf));
    Do(*writer, QStringLiteral("close"));
    ArrivesWhole(QStringLiteral("f.dxf"),
                 QByteArray(kHalf, 'a') + QByteArray(kHalf, 'b') + QByteArray(kHalf, 'c'));
}

// Said once at start, on standard error, when the program runs without
// the capability; not with it, nor as root, who has it.
TEST_F(LeaseCapabilityTest, SaysOnceAtStartWhenItRunsWithoutTheCapability)
{
    StoreComplete();
    struct Case {
        const char* name;
        bool capable; // the copy with cap_lease+ep, else the build's program
        bool ownUser; // the test's own user, else the throwaway one
        bool warned;
    };
    std::vector<Case> cases;
    QString capable;
    QString why;
    if (runningAsRoot()) {
        cases.push_back({"unprivileged user", false, false, true});
        capable = CapableCopy(&why);
        if (!capable.isEmpty())
            cases.push_back({"unprivileged user, program with cap_lease+ep", true, false, false});
        cases.push_back({"root", false, true, false});
    } else if (!platform::hasLeaseCapability()) {
        cases.push_back({"our own unprivileged user", false, true, true});
    } else {
        GTEST_SKIP() << "this user has CAP_LEASE and cannot run a program without it";
    }
    const uid_t uid = ThrowawayUser();
    if (runningAsRoot())
        PrepareFoldersFor(uid);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString binary = row.capable ? capable : QStringLiteral(PELORIX_BINARY);
        QProcess& program =
            row.ownUser ? Start({QStringLiteral("/h")}, binary) : StartAs(uid, binary);
        ASSERT_TRUE(WaitReady(program)) << program.readAllStandardError().constData();
        program.terminate();
        ASSERT_TRUE(Finished(program));
        const QByteArray errors = program.readAllStandardError();
        EXPECT_EQ(errors.count(kWarning), row.warned ? 1 : 0) << errors.constData();
        if (row.warned) {
            EXPECT_TRUE(errors.contains("Pelorix: runs " + kWarning)) << errors.constData();
        }
    }
    if (runningAsRoot() && capable.isEmpty())
        GTEST_SKIP() << "the case with the capability did not run: " << why.toStdString();
}

} // namespace
