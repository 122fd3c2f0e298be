/*
 * Runs the file copy on real files and checks both the outcome it reports and what is left in the
 * folders. Most tests go through copyFileSafely with paths; the progress and thread tests open a
 * SourceHold first and pass it to copyHeldSource. Comparing a folder's complete listing with the
 * expected names is how a leftover temporary file is noticed. Cases that need a second or a full
 * file system mount a tmpfs and so run only as root.
 */
#include "engine/copy_progress.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/source_hold.h"
#include "platform/linux/system_error.h"
#include "support/fs_path.h"

#include "copy_test_files.h"
#include "support/system_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace file_copy_test
{

using copy_test::readFile;
using copy_test::writeFile;

// GoogleTest builds a new fixture for each test, so every test starts in an empty folder and can
// reuse names such as a.dxf.
class FileCopyTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Hidden and System are needed to see dot files, broken links and pipes too; without them a
    // leftover could escape the comparison. Sorting by name lets callers compare with a fixed
    // list.
    QStringList names(const QString& folder) const
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The generator starts anew with series 42 on each call, so equal sizes give equal bytes and a
    // shorter result is the beginning of a longer one.
    static QByteArray randomData(qsizetype size) { return copy_test::randomData(size, 42); }

    QTemporaryDir dir;
};

TEST_F(FileCopyTest, ReplacesTheTargetAndLeavesNoTemporaryFile)
{
    // 3 MiB and 17 bytes, 3145745 in all: the odd tail shows whether a last, partly filled block
    // is copied too.
    const QByteArray data = randomData(3 * 1024 * 1024 + 17);
    writeFile(path("a.dxf"), data);
    writeFile(path("b.dxf"), "old");
    const platform::CopyOutcome outcome =
        platform::copyFileSafely(fsPath(path("a.dxf")), fsPath(path("b.dxf")));
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(readFile(path("b.dxf")), data);
    EXPECT_EQ(outcome.source.size, data.size());
    EXPECT_EQ(names(dir.path()), (QStringList{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}));
}

TEST_F(FileCopyTest, EmptyFileIsCopied)
{
    writeFile(path("empty"), QByteArray());
    EXPECT_TRUE(platform::copyFileSafely(fsPath(path("empty")), fsPath(path("copy"))).ok);
    // A missing copy would read as "<missing>", so this also proves that the empty file was
    // created.
    EXPECT_EQ(readFile(path("copy")), QByteArray());
}

TEST_F(FileCopyTest, FailuresLeaveTheTargetAsItWas)
{
    writeFile(path("a.dxf"), "data");
    writeFile(path("target"), "old");
    ASSERT_TRUE(QFile::link(path("a.dxf"), path("link")));
    // QFile::link makes symbolic links on Linux, so this is one as well, whatever its name says.
    ASSERT_TRUE(QFile::link(path("a.dxf"), path("hard-looking-link")));
    struct Case {
        const char* source;
        const char* target;
        int error;
    };
    // A link is refused as the source, but a link at the target is looked through to find out
    // whether it leads back to the source. That is why a.dxf onto hard-looking-link gives
    // kErrSameFile, although the two names differ.
    const Case cases[] = {
        {"missing", "target", ENOENT},
        {"link", "target", platform::kErrSymbolicLink},
        {"a.dxf", "a.dxf", platform::kErrSameFile},
        {"a.dxf", "hard-looking-link", platform::kErrSameFile},
        {"a.dxf", "nofolder/target", ENOENT},
    };
    for (const Case& c : cases) {
        const platform::CopyOutcome outcome =
            platform::copyFileSafely(fsPath(path(c.source)), fsPath(path(c.target)));
        EXPECT_FALSE(outcome.ok) << c.source << " -> " << c.target;
        EXPECT_EQ(outcome.error, c.error) << c.source << " -> " << c.target;
    }
    // Checked once after all cases: a single failed copy that touched the target, the source or
    // the folder would show here.
    EXPECT_EQ(readFile(path("target")), "old");
    EXPECT_EQ(readFile(path("a.dxf")), "data");
    EXPECT_EQ(names(dir.path()),
              (QStringList{QStringLiteral("a.dxf"), QStringLiteral("hard-looking-link"),
                           QStringLiteral("link"), QStringLiteral("target")}));
}

// Unlike a link that leads back to the source, a link to some other file is no error: the link
// itself gives way to a regular file.
TEST_F(FileCopyTest, ExistingLinkAtTheTargetIsReplacedNotFollowed)
{
    writeFile(path("a.dxf"), "new");
    writeFile(path("elsewhere"), "must stay");
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("target")));
    ASSERT_TRUE(platform::copyFileSafely(fsPath(path("a.dxf")), fsPath(path("target"))).ok);
    EXPECT_FALSE(QFileInfo(path("target")).isSymLink());
    EXPECT_EQ(readFile(path("target")), "new");
    EXPECT_EQ(readFile(path("elsewhere")), "must stay");
}

TEST_F(FileCopyTest, NamedPipeFailsWithoutHanging)
{
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here.
    // The copy has to recognise the pipe without waiting.
    ASSERT_EQ(test_support::runCommand(QStringLiteral("mkfifo"), {path("pipe")}), 0);
    const platform::CopyOutcome outcome =
        platform::copyFileSafely(fsPath(path("pipe")), fsPath(path("copy")));
    EXPECT_EQ(outcome.error, platform::kErrNamedPipe);
    EXPECT_FALSE(QFile::exists(path("copy")));
}

TEST_F(FileCopyTest, CopyBetweenFileSystemsGetsTheWholeFileBothWays)
{
    if (!test_support::runningAsRoot())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString other = path("other");
    // 64 MiB is room enough for the largest case, about 33 MiB. The mount is destroyed at the end
    // of the test body, before the fixture removes the folder around it.
    test_support::ScratchMount mount(other, QStringLiteral("size=64m"));
    ASSERT_TRUE(mount.mounted());
    const QString here = path("here");
    ASSERT_TRUE(QDir().mkpath(here));
    struct Case {
        const char* name;
        QString from;
        QString to;
        qsizetype size;
    };
    // Sizes around the kernel copy's 16 MB steps and a buffer's size.
    const Case cases[] = {
        {"to tmpfs", here, other, 5 * 1024 * 1024 + 3},
        {"from tmpfs", other, here, 5 * 1024 * 1024 + 3},
        {"from tmpfs, several steps", other, here, 33 * 1024 * 1024 + 128 * 1024 + 1},
        {"from tmpfs, one byte", other, here, 1},
    };
    // The third size is 34734081 bytes: two full steps of 16 MiB and a rest of 1 MiB, 128 KiB and
    // one byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray data = randomData(c.size);
        writeFile(c.from + QStringLiteral("/a.dxf"), data);
        const platform::CopyOutcome outcome = platform::copyFileSafely(
            fsPath(c.from + QStringLiteral("/a.dxf")), fsPath(c.to + QStringLiteral("/b.dxf")));
        ASSERT_TRUE(outcome.ok) << outcome.error;
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
        EXPECT_TRUE(readFile(c.to + QStringLiteral("/b.dxf")) == data);
        // Without this check the test could pass with both folders on one file system, and the
        // copy between two would go untested.
        EXPECT_NE(outcome.targetDevice, outcome.source.device);
        EXPECT_EQ(names(c.to), (QStringList{QStringLiteral("b.dxf")}));
        // The next case may use this folder as its target, and its listing must then hold b.dxf
        // alone.
        ASSERT_TRUE(QFile::remove(c.from + QStringLiteral("/a.dxf")));
        ASSERT_TRUE(QFile::remove(c.to + QStringLiteral("/b.dxf")));
    }
}

// What a copy told of its way: the bytes written so far, each time.
class RecordedProgress final : public CopyProgress
{
public:
    // Each value is the total so far, not the size of the latest piece.
    void copied(std::uint64_t bytesSoFar) override { told.push_back(bytesSoFar); }
    std::vector<std::uint64_t> told;
};

TEST_F(FileCopyTest, TheCopyTellsHowFarItGotAfterEachPiece)
{
    // 16 MiB pieces: the kernel copy within one file system, sendfile from
    // a tmpfs (root only).
    const qsizetype size = 40 * 1024 * 1024 + 5;
    const bool root = test_support::runningAsRoot();
    // Held by a pointer because the mount exists only for root, yet must outlast the block that
    // makes it.
    std::unique_ptr<test_support::ScratchMount> mount;
    if (root) {
        mount =
            std::make_unique<test_support::ScratchMount>(path("other"), QStringLiteral("size=48m"));
        ASSERT_TRUE(mount->mounted());
    }
    // Only the last five bytes are random; they fall into the final, short piece, so a lost or
    // misplaced tail changes the content.
    const QByteArray data = QByteArray(size - 5, 'p') + randomData(5);
    for (const QString& from :
         root ? QStringList{dir.path(), path("other")} : QStringList{dir.path()}) {
        SCOPED_TRACE(from.toStdString());
        writeFile(from + QStringLiteral("/a.dxf"), data);
        platform::SourceHold hold;
        ASSERT_EQ(hold.open(fsPath(from + QStringLiteral("/a.dxf"))), 0);
        RecordedProgress progress;
        platform::HeldCopyOptions options;
        options.progress = &progress;
        // The target lies in the test's folder in both rounds, so the first source is on the same
        // file system and the second on another. The second round replaces the first one's b.dxf.
        ASSERT_TRUE(platform::copyHeldSource(hold, fsPath(path("b.dxf")), options).ok);
        hold.release();
        EXPECT_TRUE(readFile(path("b.dxf")) == data);
        // With pieces of 16 MiB the 41943045 bytes are told as 16777216, 33554432 and 41943045,
        // which makes three reports; smaller pieces would give more.
        ASSERT_GE(progress.told.size(), 3u);
        std::uint64_t before = 0;
        for (const std::uint64_t soFar : progress.told) {
            // Strictly greater: a report repeated without progress, or a first one of zero, fails.
            EXPECT_GT(soFar, before);
            EXPECT_LE(soFar - before, std::uint64_t(64) << 20) << "a piece of at most 64 MiB";
            before = soFar;
        }
        EXPECT_EQ(progress.told.back(), std::uint64_t(size));
        ASSERT_TRUE(QFile::remove(from + QStringLiteral("/a.dxf")));
    }
}

TEST_F(FileCopyTest, OneHeldSourceIsCopiedByThreadsAtOnce)
{
    // The copies read at offsets of their own, never at the descriptor's
    // shared position: every one gets the whole file.
    const QByteArray data = randomData(9 * 1024 * 1024 + 11);
    writeFile(path("a.dxf"), data);
    platform::SourceHold hold;
    ASSERT_EQ(hold.open(fsPath(path("a.dxf"))), 0);
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock.
    std::vector<platform::CopyOutcome> outcomes(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; the hold and the
        // outcomes are shared by reference and outlive the threads. Copies 0, 2 and 4 use an
        // unnamed temporary file, 1, 3 and 5 a named one.
        threads.emplace_back([&, i] {
            platform::HeldCopyOptions options;
            // Half of them through a named temporary file.
            options.kind =
                i % 2 ? platform::TemporaryKind::Named : platform::TemporaryKind::Unnamed;
            outcomes[i] = platform::copyHeldSource(
                hold, fsPath(dir.filePath(QStringLiteral("copy%1.dxf").arg(i))), options);
        });
    }
    // All threads must be joined before the outcomes are read. An ASSERT placed ahead of this
    // would return early and destroy running threads, which ends the whole program.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_TRUE(outcomes[i].ok) << outcomes[i].error;
        EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("copy%1.dxf").arg(i))) == data) << i;
    }
}

// Both ways of making the temporary file: unnamed, and the named one that
// file systems without unnamed files get.
class TemporaryKindTest : public FileCopyTest, public ::testing::WithParamInterface<bool>
{
protected:
    platform::CopyOutcome copy(const QString& source, const QString& target) const
    {
        return platform::copyFileSafely(fsPath(source), fsPath(target),
                                        GetParam() ? platform::TemporaryKind::Unnamed
                                                   : platform::TemporaryKind::Named);
    }
};

// Both targets matter: an unnamed file can be linked to a free name, but linking does not
// overwrite an existing one, so replacing takes a different path.
TEST_P(TemporaryKindTest, NewAndReplacedTargetsGetTheWholeFile)
{
    const QByteArray data = randomData(300 * 1024);
    writeFile(path("a.dxf"), data);
    writeFile(path("old"), "old");
    ASSERT_TRUE(copy(path("a.dxf"), path("new")).ok);
    ASSERT_TRUE(copy(path("a.dxf"), path("old")).ok);
    EXPECT_EQ(readFile(path("new")), data);
    EXPECT_EQ(readFile(path("old")), data);
    EXPECT_EQ(names(dir.path()),
              (QStringList{QStringLiteral("a.dxf"), QStringLiteral("new"), QStringLiteral("old")}));
}

TEST_P(TemporaryKindTest, FullFileSystemLeavesNoTemporaryFile)
{
    if (!test_support::runningAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString small = path("small");
    test_support::ScratchMount mount(small, QStringLiteral("size=64k"));
    ASSERT_TRUE(mount.mounted());
    writeFile(small + QStringLiteral("/a.dxf"), "old");
    // 512 KiB cannot fit into the 64 KiB mount, so the copy fails while writing, after it has
    // passed the checks on source and target.
    writeFile(path("a.dxf"), randomData(512 * 1024));
    const platform::CopyOutcome outcome = copy(path("a.dxf"), small + QStringLiteral("/a.dxf"));
    EXPECT_EQ(outcome.error, ENOSPC);
    EXPECT_EQ(readFile(small + QStringLiteral("/a.dxf")), "old");
    EXPECT_EQ(names(small), QStringList{QStringLiteral("a.dxf")});
}

INSTANTIATE_TEST_SUITE_P(FileCopy, TemporaryKindTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The suffix names the kind in the test's full name, where true and
                             // false would otherwise appear as 0 and 1.
                             return info.param ? std::string("Unnamed") : std::string("Named");
                         });

} // namespace file_copy_test
