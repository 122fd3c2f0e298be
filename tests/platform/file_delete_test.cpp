/*
 * Checks that a source is deleted only while it is still the file that was copied. Each test
 * writes a source in its own temporary folder, copies it to get its identity, then disturbs it or
 * leaves it alone before asking for the deletion. The identity must be taken before the
 * disturbance, or there would be no difference to notice.
 */
#include "platform/linux/file_copy.h"
#include "platform/linux/file_delete.h"
#include "support/fs_path.h"

#include "support/system_commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace file_delete_test
{

// A failed ASSERT_* returns from this helper only; the calling test runs on.
void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

// The identity of a file as a copy of it sees it.
platform::FileIdentity copiedIdentity(const QString& source, const QString& target)
{
    const platform::CopyOutcome outcome = platform::copyFileSafely(fsPath(source), fsPath(target));
    EXPECT_TRUE(outcome.ok);
    return outcome.source;
}

TEST(FileDelete, OnlyTheUnchangedCopiedFileIsDeleted)
{
    struct Case {
        const char* name;
        void (*change)(const QString& path);
        bool deleted;
    };
    const Case cases[] = {
        {"unchanged", [](const QString&) {}, true},
        {"appended",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("more");
         },
         false},
        {"replaced",
         [](const QString& path) {
             // Same name and same four bytes, but a different inode: the new file is made while
             // the old one still exists.
             write(path + QStringLiteral(".new"), "data");
             // QFile::rename does not overwrite, so the old file has to go first.
             QFile::remove(path);
             QFile::rename(path + QStringLiteral(".new"), path);
         },
         false},
        {"made a link",
         [](const QString& path) {
             QFile::rename(path, path + QStringLiteral(".real"));
             QFile::link(path + QStringLiteral(".real"), path);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("a.dxf"));
        write(source, "data");
        const platform::FileIdentity identity =
            copiedIdentity(source, dir.filePath(QStringLiteral("copy")));
        c.change(source);
        EXPECT_EQ(platform::deleteIfUnchanged(fsPath(source), identity) == 0, c.deleted);
        // QFile::exists follows links, so the link case also needs the .real file to survive.
        EXPECT_EQ(QFile::exists(source), !c.deleted);
    }
}

TEST(FileDelete, FileOpenedForWritingAfterItsCopyStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("a.dxf"));
    write(source, "data");
    const platform::FileIdentity identity =
        copiedIdentity(source, dir.filePath(QStringLiteral("copy")));
    // Descriptor 3 is opened for appending but nothing is written, so the content stays as copied;
    // sleep inherits the descriptor and holds it open.
    test_support::ShellChild writer(
        QStringLiteral("exec 3>>'%1'; echo ready; exec sleep 60").arg(source));
    ASSERT_TRUE(writer.ready());
    EXPECT_NE(platform::deleteIfUnchanged(fsPath(source), identity), 0);
    EXPECT_TRUE(QFile::exists(source));
}

} // namespace file_delete_test
