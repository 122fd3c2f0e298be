/*
 * Checks where the error log goes: into the program's own folder when that is writable, otherwise
 * into RZ below the user's state folder. The tests work on real temporary folders and, as root, on
 * a read-only mount. Where the state folder matters, a guard sets XDG_STATE_HOME before the paths
 * are asked for, so the expected path is known.
 */
#include "platform/linux/app_paths.h"

#include "support/environment_guard.h"
#include "support/fs_path.h"
#include "support/system_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app_paths_test
{

using EnvironmentValue = test_support::EnvironmentGuard;

TEST(AppPaths, WritableProgramFolderHoldsTheLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(platform::folderIsWritable(fsPath(dir.path())));
    EXPECT_EQ(platform::errorLogPathFor(fsPath(dir.path())),
              fsPath(dir.path() + QStringLiteral("/LogError.ini")));
    // The test leaves nothing behind.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST(AppPaths, UnwritableProgramFolderFallsBackToTheStateFolder)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    EnvironmentValue xdg("XDG_STATE_HOME", QFile::encodeName(state.path()));
    EXPECT_EQ(platform::userStateFolder(), fsPath(state.path() + QStringLiteral("/RZ")));
    const std::filesystem::path fallback =
        fsPath(state.path() + QStringLiteral("/RZ/LogError.ini"));

    // A folder that does not exist counts as unwritable, and so does an empty path: both lead to
    // the fallback.
    EXPECT_EQ(platform::errorLogPathFor(fsPath(state.path() + QStringLiteral("/missing"))),
              fallback);
    EXPECT_EQ(platform::errorLogPathFor({}), fallback);

    if (!test_support::runningAsRoot())
        GTEST_SKIP() << "a read-only mount needs root";
    // As root the permission bits of a folder do not stop writing; a
    // read-only mount does, and the choice must notice it.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString program = base.path() + QStringLiteral("/program");
    // Declared after base, so it is destroyed before the folder that holds its mount point.
    test_support::ScratchMount mount(program, QStringLiteral("ro,size=64k"));
    ASSERT_TRUE(mount.mounted());
    EXPECT_FALSE(platform::folderIsWritable(fsPath(program)));
    EXPECT_EQ(platform::errorLogPathFor(fsPath(program)), fallback);
}

TEST(AppPaths, StateFolderDefaultsBelowHome)
{
    // An empty value and a relative one both give the default; the XDG base directory rules have
    // relative paths ignored.
    for (const QByteArray& value : {QByteArray(), QByteArray("relative/state")}) {
        EnvironmentValue xdg("XDG_STATE_HOME", value);
        EXPECT_EQ(platform::userStateFolder(),
                  fsPath(QDir::homePath() + QStringLiteral("/.local/state/RZ")));
    }
}

} // namespace app_paths_test
