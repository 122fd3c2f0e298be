// The listing comparison and the file-system kind that decides when it is
// needed.

#include "platform/linux/fs_kind.h"
#include "shell/linux/dir_watch_inotify.h"
#include "shell/linux/linux_watch_system.h"
#include "shell/qt/path_codec.h"
#include "shell/qt/qt_readable_notifiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace watch_listing_test
{

// Takes listings through the Linux watch system of a temporary folder that each test gets anew.
// The tests compare two listings themselves, without a watcher or a clock between.
class ListingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString In(const QString& name) const { return m_dir.filePath(name); }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        // WriteOnly empties an existing file first: "abcdef" written over "abc" leaves 6 bytes,
        // not 9.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // The folder's listing as the watch takes it; nothing when it cannot.
    std::optional<FolderListing> List(const QString& folder)
    {
        return m_system.list(platform::pathFromText(folder));
    }
    QTemporaryDir m_dir;
    QtReadableNotifiers m_notifiers;
    // Declared after m_notifiers, which its constructor takes, so the notifiers are made first and
    // destroyed last.
    LinuxWatchSystem m_system{m_notifiers};
};

TEST_F(ListingTest, SeesNamesSizesTimesAndModesButNotSubfolders)
{
    Write(In(QStringLiteral("a.dxf")), "abc");
    std::optional<FolderListing> before = List(m_dir.path());
    ASSERT_TRUE(before);
    // Two listings with nothing between them must compare equal; otherwise the rows marked as
    // reported would pass without their change.
    EXPECT_TRUE(List(m_dir.path())->changedSince(*before).empty());
    // The rows run in order on one folder and build on each other: b.dxf is created, renamed to
    // c.dxf and then deleted, and sub must exist before a file goes into it. The mode row follows
    // those that open a.dxf for writing, as it leaves that file read-only.
    const struct {
        const char* what;
        bool reported;
        std::function<void()> change;
    } changes[] = {
        {"created", true, [&] { Write(In(QStringLiteral("b.dxf")), "b"); }},
        {"size", true, [&] { Write(In(QStringLiteral("a.dxf")), "abcdef"); }},
        {"modified time", true,
         [&] {
             QFile file(In(QStringLiteral("a.dxf")));
             // ReadWrite keeps the contents, so the size stays 6 and the listing can tell the
             // change by the time alone.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime);
         }},
        {"mode", true,
         [&] { QFile::setPermissions(In(QStringLiteral("a.dxf")), QFileDevice::ReadOwner); }},
        {"renamed", true,
         [&] { QFile::rename(In(QStringLiteral("b.dxf")), In(QStringLiteral("c.dxf"))); }},
        {"deleted", true, [&] { QFile::remove(In(QStringLiteral("c.dxf"))); }},
        {"subfolder", false, [&] { QDir().mkdir(In(QStringLiteral("sub"))); }},
        {"inside subfolder", false, [&] { Write(In(QStringLiteral("sub/x.dxf")), "x"); }},
    };
    for (const auto& c : changes) {
        c.change();
        std::optional<FolderListing> now = List(m_dir.path());
        ASSERT_TRUE(now) << c.what;
        EXPECT_EQ(!now->changedSince(*before).empty(), c.reported) << c.what;
        EXPECT_EQ(now->folderIdentity, before->folderIdentity) << c.what;
        // Each row is compared with the listing of the row before, so a change already seen does
        // not count again for the next one.
        before = std::move(now);
    }
}

TEST_F(ListingTest, AMissingFolderCannotBeListed)
{
    EXPECT_FALSE(List(In(QStringLiteral("nothing"))));
    const QString folder = In(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The listing works while the folder exists, so the failure after rmdir() comes from the
    // missing folder and not from the path.
    ASSERT_TRUE(List(folder));
    ASSERT_TRUE(QDir().rmdir(folder));
    EXPECT_FALSE(List(folder));
}

TEST_F(ListingTest, APathThatNamesAnotherFolderNowIsLost)
{
    // Moved away and made anew, as a mount or an unmount there would.
    const QString folder = In(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::optional<FolderListing> before = List(folder);
    ASSERT_TRUE(before);
    // Renamed and not removed, so the old folder keeps its inode number; after a removal the file
    // system could give the same number to the new folder.
    ASSERT_TRUE(QDir().rename(folder, In(QStringLiteral("old-share"))));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::optional<FolderListing> after = List(folder);
    ASSERT_TRUE(after);
    EXPECT_NE(after->folderIdentity, before->folderIdentity);
}

TEST_F(ListingTest, InotifyOpenTellsAMissingFolderFromAFile)
{
    platform::InotifyDirWatch watch;
    using Open = platform::InotifyDirWatch::OpenResult;
    // The same watch is used again after each refusal, so a failed open() must leave it able to
    // open a folder later.
    EXPECT_EQ(watch.open(platform::pathFromText(In(QStringLiteral("nothing")))),
              Open::FolderUnavailable);
    Write(In(QStringLiteral("plain")), "x");
    EXPECT_EQ(watch.open(platform::pathFromText(In(QStringLiteral("plain")))),
              Open::FolderUnavailable);
    EXPECT_EQ(watch.open(std::filesystem::path()), Open::FolderUnavailable);
    EXPECT_EQ(watch.open(platform::pathFromText(m_dir.path())), Open::Opened);
    // The file "plain" was written before the folder was opened, so it is no change.
    EXPECT_FALSE(watch.poll().changed);
    watch.close();
    EXPECT_TRUE(watch.poll().lost);
}

TEST(FileSystemKind, RemoteTypesAreTold)
{
    // With a 64-bit long the last row is 0xFFFFFFFFFF534D42, which is not equal to the 0xFF534D42
    // of the second row. Both must be told as CIFS, because a 32-bit signed type field gives the
    // negative form.
    const struct {
        long type;
        bool remote;
    } cases[] = {
        {0x6969, true},                // NFS
        {0xFF534D42L, true},           // CIFS
        {0xFE534D42L, true},           // SMB2
        {0x517B, true},                // SMB
        {0x65735546, true},            // FUSE
        {0x01161970, true},            // GFS2: other cluster nodes write too
        {0x7461636F, true},            // OCFS2
        {0xEF53, false},               // ext2/3/4
        {0x01021994, false},           // tmpfs
        {0x58465342, false},           // XFS
        {0x9123683E, false},           // Btrfs
        {long(int(0xFF534D42)), true}, // CIFS as a negative 32-bit number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(platform::isNetworkFileSystemType(c.type), c.remote) << std::hex << c.type;
    }
}

TEST(FileSystemKind, LocalAndMissingFoldersAreNotRemote)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    EXPECT_FALSE(platform::isNetworkFileSystem(folder));
    // A missing folder and an empty path count as not remote, so false does not prove that the
    // folder is there.
    EXPECT_FALSE(platform::isNetworkFileSystem(folder / "missing"));
    EXPECT_FALSE(platform::isNetworkFileSystem(std::filesystem::path()));
}

} // namespace watch_listing_test
