// A hidden run under a low limit on open files moves a batch far larger
// than that limit: with a higher hard limit (a shell's `ulimit -S -n 64`)
// the program raises its own soft limit; under a hard limit as low (`ulimit
// -n 64`) the run keeps as few sources and copies open as the limit allows.

#include "e2e_fixture.h"

#include <QDir>

#include <sys/resource.h>

using e2e_test::ProgramTest;

namespace
{

class OpenFileLimitTest : public ProgramTest
{
protected:
    // Starts a hidden run whose soft limit on open files is 64 and whose
    // hard limit is hard (left as it is when higher than the one in force),
    // renames 2,000 files into its source folder at once and checks that
    // every one arrives whole and leaves the source.
    void moveTwoThousandFilesUnder(rlim_t hard)
    {
        StoreComplete();
        constexpr int kFiles = 2000;
        QProcess& program = Start({QStringLiteral("/h")}, PELORIX_BINARY, {}, [hard] {
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            if (hard < limit.rlim_max)
                limit.rlim_max = hard;
            limit.rlim_cur = 64;
            setrlimit(RLIMIT_NOFILE, &limit);
        });
        ASSERT_TRUE(WaitReady(program));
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
        const QByteArray said = program.readAllStandardError();
        EXPECT_FALSE(said.contains("open files")) << said.constData();
    }
};

TEST_F(OpenFileLimitTest, ALowSoftLimitIsRaisedToTheHardOne)
{
    moveTwoThousandFilesUnder(RLIM_INFINITY);
}

TEST_F(OpenFileLimitTest, ALowHardLimitSlowsTheRunButFailsNoCopy)
{
    moveTwoThousandFilesUnder(64);
}

} // namespace
