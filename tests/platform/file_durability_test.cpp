#include "platform/durability.h"
#include "platform/file_copy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

TEST(FileDurability, FlushOfCopiedFilesSucceeds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile source(dir.filePath(QStringLiteral("a")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("data");
    source.close();
    platform::DurabilityBatch batch;
    batch.watchFolder(dir.path());
    const platform::CopyOutcome copied =
        platform::copyFileSafely(source.fileName(), dir.filePath(QStringLiteral("b")));
    ASSERT_TRUE(copied.ok);
    batch.noteCopy(copied.targetDevice, dir.path());
    EXPECT_TRUE(batch.flush().isEmpty());
    // Nothing noted since: nothing to flush, nothing fails.
    EXPECT_TRUE(batch.flush().isEmpty());
}

TEST(FileDurability, CopyOnAFileSystemThatCannotBeReachedCountsAsNotFlushed)
{
    platform::DurabilityBatch batch;
    batch.noteCopy(12345, QStringLiteral("/nonexistent/pelorix/folder"));
    const QHash<quint64, int> failures = batch.flush();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.value(12345), EBADF);
}

} // namespace
