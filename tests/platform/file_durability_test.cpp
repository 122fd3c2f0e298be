#include "platform/linux/durability.h"
#include "platform/linux/file_copy.h"
#include "support/fs_path.h"

#include "support/failing_flush_mount.h"
#include "support/system_commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace file_durability_test
{

class FileDurabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile small(path("a"));
        ASSERT_TRUE(small.open(QIODevice::WriteOnly));
        small.write("data");
        // Big enough that its flush starts as soon as it is noted.
        QFile big(path("big"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(2 << 20, 'b'));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Copies source into folder/name and notes the copy; false when the
    // copy failed.
    bool copyAndNote(platform::DurabilityBatch& batch, const QString& folder, const QString& name,
                     const char* source = "a")
    {
        const QString target = folder + QLatin1Char('/') + name;
        const platform::CopyOutcome copied =
            platform::copyFileSafely(fsPath(path(source)), fsPath(target));
        if (copied.ok)
            batch.noteCopy(fsPath(target), fsPath(folder), copied);
        return copied.ok;
    }

    QTemporaryDir dir;
};

// Each way a copy is flushed: through its own descriptor, or (more copies
// on the file system than the batch flushes one by one) by syncfs.
class FlushRouteTest : public FileDurabilityTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FlushRouteTest, EveryCopyIsReportedFlushedOnce)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("second")));
    platform::DurabilityBatch batch(GetParam());
    batch.watchFolder(fsPath(dir.path()));
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(copyAndNote(batch, i % 2 ? dir.path() : path("second"),
                                QStringLiteral("copy%1").arg(i), i % 10 ? "a" : "big"));
    }
    EXPECT_EQ(batch.flush(), std::vector<int>(40, 0));
    // Nothing noted since: nothing to flush, nothing fails.
    EXPECT_TRUE(batch.flush().empty());
}

TEST_P(FlushRouteTest, FailedFlushIsReportedAgainstTheCopiesOnThatFileSystemOnly)
{
    if (!test_support::runningAsRoot())
        GTEST_SKIP() << "mounting a loop device on a tmpfs needs root";
    test_support::FailingFlushMount failing(path("mount"));
    ASSERT_TRUE(failing.mounted());
    platform::DurabilityBatch batch(GetParam());
    batch.watchFolder(fsPath(dir.path()));
    batch.watchFolder(fsPath(failing.folder()));
    ASSERT_TRUE(copyAndNote(batch, dir.path(), QStringLiteral("kept")));
    ASSERT_TRUE(copyAndNote(batch, failing.folder(), QStringLiteral("lost1")));
    ASSERT_TRUE(copyAndNote(batch, failing.folder(), QStringLiteral("lost2"), "big"));
    ASSERT_TRUE(copyAndNote(batch, dir.path(), QStringLiteral("kept2"), "big"));
    // The error is the device's (ENOSPC or EIO, depending on who met it
    // first); what counts is that it reaches each copy on that file system.
    const std::vector<int> errors = batch.flush();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], 0);
    EXPECT_NE(errors[1], 0);
    EXPECT_NE(errors[2], 0);
    EXPECT_EQ(errors[3], 0);
}

// 1000: each copy is flushed through its own descriptor; 0: every copy is
// covered by syncfs.
INSTANTIATE_TEST_SUITE_P(FileDurability, FlushRouteTest, ::testing::Values(1000, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? std::string("EachFile") : std::string("Syncfs");
                         });

TEST_F(FileDurabilityTest, CopyRenamedBeforeItIsNotedIsCoveredBySyncingItsFileSystem)
{
    platform::DurabilityBatch batch;
    batch.watchFolder(fsPath(dir.path()));
    const platform::CopyOutcome copied =
        platform::copyFileSafely(fsPath(path("a")), fsPath(path("b")));
    ASSERT_TRUE(copied.ok);
    ASSERT_TRUE(QFile::rename(path("b"), path("c")));
    batch.noteCopy(fsPath(path("b")), fsPath(dir.path()), copied);
    EXPECT_EQ(batch.flush(), std::vector<int>{0});
}

TEST_F(FileDurabilityTest, CopyOnAFileSystemThatCannotBeReachedCountsAsNotFlushed)
{
    platform::DurabilityBatch batch;
    platform::CopyOutcome copied;
    copied.ok = true;
    copied.targetDevice = 12345;
    batch.noteCopy(fsPath(QStringLiteral("/nonexistent/pelorix/folder/a")),
                   fsPath(QStringLiteral("/nonexistent/pelorix/folder")), copied);
    EXPECT_EQ(batch.flush(), std::vector<int>{EBADF});
}

} // namespace file_durability_test
