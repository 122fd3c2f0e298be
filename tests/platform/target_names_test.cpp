// A copy may replace an existing target only when the folder holds an entry
// of exactly the target's name: on a folder that folds letter case the name
// may resolve to another file.
#include "platform/linux/target_names.h"
#include "support/fs_path.h"

#include "platform/linux/system_error.h"
#include "shell/qt/path_codec.h"

#include "support/case_folding_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace target_names_test
{

using platform::kErrNameDiffersInCase;
using platform::TargetNames;

constexpr uid_t kNobody = 65534;

class TargetNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }
    static void write(const QString& file)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    }

    QTemporaryDir dir;
};

// File system access of this thread as another user, for as long as the
// object lives: the kernel checks the folder's permission bits against it.
class FileSystemUser
{
public:
    explicit FileSystemUser(uid_t uid) : m_previous(uid_t(setfsuid(uid))) {}
    ~FileSystemUser() { setfsuid(m_previous); }
    FileSystemUser(const FileSystemUser&) = delete;
    FileSystemUser& operator=(const FileSystemUser&) = delete;

private:
    uid_t m_previous;
};

TEST_F(TargetNamesTest, AFolderThatTellsCaseApartLetsEveryNameBeReplaced)
{
    const QString name = platform::decodePath("caf\xE9.dxf");
    write(dir.filePath(name));
    write(path("a.dxf"));
    ASSERT_EQ(symlink("nowhere", QFile::encodeName(path("link.dxf")).constData()), 0);
    TargetNames names;
    struct Case {
        QString name;
        const char* what;
    };
    const Case cases[] = {
        {QStringLiteral("new.dxf"), "nothing there"},
        {QStringLiteral("a.dxf"), "a file of that name"},
        {QStringLiteral("link.dxf"), "a dangling link of that name"},
        {name, "a name that is not UTF-8"},
        {QStringLiteral("A.DXF"), "another name, which this folder does not resolve"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names.checkReplace(fsPath(dir.path()), fsPath(c.name)), 0) << c.what;
    // The folder was read for the existing names; one added since is looked
    // for again before it would be refused.
    write(path("later.dxf"));
    EXPECT_EQ(names.checkReplace(fsPath(dir.path()), fsPath(QStringLiteral("later.dxf"))), 0);
}

TEST_F(TargetNamesTest, ANameThatResolvesToAnotherSpellingIsRefused)
{
    test_support::CaseFoldingMount mount(path("backing"), path("folded"));
    if (!mount.mounted())
        GTEST_SKIP() << mount.whyNot().toStdString();
    write(path("folded/a.dxf"));
    TargetNames names;
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("A.DXF"))),
              kErrNameDiffersInCase);
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("a.dxf"))), 0);
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("b.dxf"))), 0);
    // A name this run published counts as it is spelled.
    write(path("folded/c.dxf"));
    names.notePublished(fsPath(path("folded")), fsPath(QStringLiteral("c.dxf")));
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("c.dxf"))), 0);
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("C.Dxf"))),
              kErrNameDiffersInCase);
    // Another program made the exact name meanwhile (beside the other
    // spelling, as only the backing folder can hold both).
    write(path("backing/A.DXF"));
    EXPECT_EQ(names.checkReplace(fsPath(path("folded")), fsPath(QStringLiteral("A.DXF"))), 0);
}

TEST_F(TargetNamesTest, AFolderThatCannotBeListedIsReadOnlyWhenATargetExists)
{
    // Root reads every folder: its case runs as nobody.
    const bool root = geteuid() == 0;
    const uid_t user = root ? kNobody : geteuid();
    const QByteArray drop = QFile::encodeName(path("drop"));
    ASSERT_TRUE(QDir().mkdir(path("drop")));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    ASSERT_EQ(chown(drop.constData(), user, gid_t(-1)), 0);
    write(path("drop/old.dxf"));
    const FileSystemUser asUser(user);

    TargetNames names;
    EXPECT_EQ(names.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("old.dxf"))), 0);
    // From now on the folder can be written to but not listed.
    ASSERT_EQ(chmod(drop.constData(), 0300), 0);
    write(path("drop/mine.dxf"));
    names.notePublished(fsPath(path("drop")), fsPath(QStringLiteral("mine.dxf")));
    EXPECT_EQ(names.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("mine.dxf"))), 0)
        << "published";
    EXPECT_EQ(names.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("old.dxf"))), 0)
        << "read before";
    // A name the folder must be read again for: the temporary folder lies on
    // a local file system that always tells letter case apart (ext4,
    // tmpfs), so the drop folder's files can still be replaced.
    write(path("drop/other.dxf"));
    EXPECT_EQ(names.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("other.dxf"))), 0)
        << "added by another program, on a file system that tells case apart";

    TargetNames nextRun;
    EXPECT_EQ(nextRun.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("new.dxf"))), 0);
    EXPECT_EQ(nextRun.checkReplace(fsPath(path("drop")), fsPath(QStringLiteral("old.dxf"))), 0);
    ASSERT_EQ(chmod(drop.constData(), 0700), 0);
}

} // namespace target_names_test
