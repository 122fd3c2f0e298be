// A source whose file system reports a larger size than the file holds (a
// FUSE server that adds 1,000 bytes) is never copied padded to that size:
// the copy fails with its reason in the log, nothing lands in the
// destination, and the source stays.

#include "e2e_fixture.h"
#include "support/passthrough_mount.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, ASourceThatReportsALargerSizeIsNotCopiedAndStays)
{
    test_support::PassthroughMount source(
        QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/passthrough_fuse.py"),
        Path(QStringLiteral("backing")), Source(), {.sizeExtra = 1000});
    if (!source.mounted())
        GTEST_SKIP() << qPrintable(source.whyNot());
    StoreComplete();
    // The log beside a copy of the program, in a folder of the test's own.
    QProcess& run = Start({QStringLiteral("/h")}, ProgramCopy());
    ASSERT_TRUE(WaitReady(run));

    const QByteArray data(5000, 'x');
    Write(Source() + QStringLiteral("/plan.dxf"), data);
    ASSERT_EQ(QFileInfo(Source() + QStringLiteral("/plan.dxf")).size(), 6000) << "the lie";
    const QString log = Path(QStringLiteral("bin/LogError.ini"));
    ASSERT_TRUE(Eventually([&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("plan.dxf");
    }));
    EXPECT_FALSE(InDestination(QStringLiteral("plan.dxf")));
    EXPECT_TRUE(QDir(Destination())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "no temporary left either";
    QFile kept(Path(QStringLiteral("backing/plan.dxf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), data);
    run.terminate();
    EXPECT_TRUE(Finished(run));
}

} // namespace
