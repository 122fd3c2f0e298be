// A hidden run started with a low soft limit on open files and a higher hard
// limit (a shell's `ulimit -S -n 64`) moves a batch far larger than that
// soft limit: the program raises its own soft limit to the hard one.

#include "e2e_fixture.h"

#include <QDir>

#include <sys/resource.h>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, ALowSoftOpenFileLimitIsRaisedAndABatchOfTwoThousandMoves)
{
    StoreComplete();
    constexpr int kFiles = 2000;
    QProcess& program = Start({QStringLiteral("/h")}, PELORIX_BINARY, {}, [] {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 64;
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 4096)
            limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_TRUE(WaitReady(program));
    // Written beside the source folder and renamed in at once: one batch.
    const QString staging = Path(QStringLiteral("staging"));
    ASSERT_TRUE(QDir().mkpath(staging));
    for (int i = 0; i < kFiles; ++i)
        Write(staging + QStringLiteral("/f%1.dxf").arg(i), QByteArray::number(i));
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("/f%1.dxf").arg(i);
        ASSERT_TRUE(QFile::rename(staging + name, Source() + name));
    }
    ASSERT_TRUE(Eventually([this] {
        return QDir(Source()).entryList(QDir::Files).isEmpty() &&
               QDir(Destination()).entryList(QDir::Files).size() == kFiles;
    })) << QDir(Source()).entryList(QDir::Files).size()
        << " still in the source";
    for (int i = 0; i < kFiles; i += 397) {
        QFile arrived(Destination() + QStringLiteral("/f%1.dxf").arg(i));
        ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
        EXPECT_EQ(arrived.readAll(), QByteArray::number(i));
    }
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
