// Into and out of a share (a FUSE folder stands in for one) a copy moves its
// data in large reads and writes, since every request costs a round trip
// there; it stays as strict as any other copy: whole, identical, and given
// up soon when a writer opens the source.
#include "platform/linux/file_copy.h"
#include "platform/linux/source_hold.h"
#include "platform/linux/system_error.h"
#include "support/fs_path.h"

#include "copy_test_files.h"
#include "support/lease_breaking.h"
#include "support/passthrough_mount.h"
#include "support/wait_until.h"
#include "support/writer_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace large_writes_test
{

using copy_test::readFile;
using copy_test::writeFile;

constexpr qint64 kMiB = 1 << 20;
// The largest write FUSE hands its daemon unless it asks for more (as
// libfuse 2, which the test's file system uses, cannot); sendfile gets half.
constexpr qint64 kFuseWrite = 128 * 1024;

class LargeWritesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(local()));
    }
    void mount(double delayMs = 0)
    {
        share.emplace(QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/passthrough_fuse.py"),
                      dir.filePath(QStringLiteral("backing")),
                      dir.filePath(QStringLiteral("share")),
                      test_support::PassthroughMount::Options{
                          dir.filePath(QStringLiteral("writes.log")), delayMs});
    }
    QString local() const { return dir.filePath(QStringLiteral("local")); }
    QString remote() const { return share->path(); }
    static QStringList names(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static QByteArray randomData(qint64 size) { return copy_test::randomData(size, 7); }

    QTemporaryDir dir;
    std::optional<test_support::PassthroughMount> share;
};

TEST_F(LargeWritesTest, CopiesIntoOutOfAndWithinAShareArriveWholeInLargeWrites)
{
    mount();
    if (!share->mounted())
        GTEST_SKIP() << qPrintable(share->whyNot());
    struct Case {
        const char* name;
        bool fromShare;
        bool toShare;
        qint64 size;
    };
    // Sizes around the 1 MiB step and FUSE's largest write.
    const Case cases[] = {
        {"into the share", false, true, 3 * kMiB + 17},
        {"into the share, one byte", false, true, 1},
        {"into the share, empty", false, true, 0},
        {"out of the share", true, false, 2 * kMiB + kFuseWrite + 5},
        {"within the share", true, true, kMiB + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = (c.fromShare ? remote() : local()) + QStringLiteral("/a.dxf");
        const QString to = c.toShare ? remote() : local();
        const QByteArray data = randomData(c.size);
        writeFile(from, data);
        share->clearWriteLog();

        const platform::CopyOutcome outcome =
            platform::copyFileSafely(fsPath(from), fsPath(to + QStringLiteral("/b.dxf")));
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_TRUE(readFile(to + QStringLiteral("/b.dxf")) == data);
        const QStringList expected =
            c.fromShare == c.toShare ? QStringList{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}
                                     : QStringList{QStringLiteral("b.dxf")};
        EXPECT_EQ(names(to), expected) << "no temporary file is left";

        const std::vector<qint64> sizes = share->writeSizes();
        if (c.toShare) {
            // Every write but the last is as large as FUSE lets it be.
            EXPECT_LE(qint64(sizes.size()), (c.size + kFuseWrite - 1) / kFuseWrite);
            const auto small = std::count_if(sizes.begin(), sizes.end() - (sizes.empty() ? 0 : 1),
                                             [](qint64 size) { return size < kFuseWrite; });
            EXPECT_EQ(small, 0) << "writes smaller than " << kFuseWrite;
        } else {
            EXPECT_TRUE(sizes.empty());
        }
        ASSERT_TRUE(QFile::remove(from));
        ASSERT_TRUE(QFile::remove(to + QStringLiteral("/b.dxf")));
    }
}

TEST_F(LargeWritesTest, AWriterThatOpensTheSourceEndsALargeWriteCopySoon)
{
    // Every request to the share takes 5 ms, so the whole copy would take
    // well over a second: the writer comes while it is at work.
    mount(5);
    if (!share->mounted())
        GTEST_SKIP() << qPrintable(share->whyNot());
    const qint64 size = 32 * kMiB;
    const QString source = local() + QStringLiteral("/a.dxf");
    writeFile(source, QByteArray(size, 's'));
    platform::SourceHold hold;
    ASSERT_EQ(hold.open(fsPath(source)), 0);
    if (!hold.leaseHeld())
        GTEST_SKIP() << "this file system grants no lease";
    share->clearWriteLog();

    platform::CopyOutcome outcome;
    std::thread copy([&] {
        outcome = platform::copyHeldSource(hold, fsPath(remote() + QStringLiteral("/a.dxf")));
    });
    const bool started = WaitUntil([&] { return share->bytesWritten() > 0; });
    WriterProcess writer;
    writer.Send(QStringLiteral("open-write ") + source);
    const bool breaking = WaitUntil([&] { return LeaseBreaking(source); });
    const qint64 atBreak = share->bytesWritten();
    copy.join();
    ASSERT_TRUE(started);
    ASSERT_TRUE(breaking);

    EXPECT_EQ(outcome.error, platform::kErrChangedDuringCopy);
    const qint64 written = share->bytesWritten();
    EXPECT_LE(written - atBreak, 2 * kMiB) << "the copy stops at its next step";
    EXPECT_LT(written, size);
    EXPECT_TRUE(names(remote()).isEmpty()) << "the temporary file is removed";
    hold.release();
    EXPECT_TRUE(writer.Await()) << "the writer's open goes on once the lease is given up";
    EXPECT_EQ(readFile(source).size(), size);
}

} // namespace large_writes_test
