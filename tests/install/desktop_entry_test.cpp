/*
 * Checks the two .desktop files of an installed tree, first with desktop-file-validate and then
 * key by key. Each test takes the shared tree from InstalledTree::get() and stops with the install
 * log when ok() is false. The entry files come from kEntries, and readKeyFileGroup() turns each
 * into a map of its keys. The last test also compares the files with the name the program hands to
 * Qt through applyDesktopIdentity().
 */
#include "install/installed_tree.h"

#include "shell/qt/desktop_identity.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace
{

struct EntryCase {
    const char* file;
    const char* exec;
};

// Paths are relative to the install prefix. The order matters: tests below take the menu entry as
// row 0 and the autostart entry as row 1.
const EntryCase kEntries[] = {
    {"share/applications/pelorix.desktop", "pelorix"},
    {"share/pelorix/pelorix-autostart.desktop", "pelorix /h"},
};

// The brackets belong to the value, since readKeyFileGroup() compares it with the whole header
// line.
const QString kGroup = QStringLiteral("[Desktop Entry]");

} // namespace

TEST(DesktopEntry, BothEntriesPassDesktopFileValidate)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString validator = findTool(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
    for (const EntryCase& entry : kEntries) {
        const ProgramRun run = runProgram(validator, {tree.path(QString::fromUtf8(entry.file))});
        ASSERT_TRUE(run.finished) << entry.file;
        EXPECT_EQ(run.exitCode, 0) << entry.file << "\n" << (run.out + run.err).toStdString();
        // The validator may print warnings or hints and still exit with 0, so its output has to be
        // empty as well.
        EXPECT_EQ(run.out + run.err, QString()) << entry.file;
    }
}

TEST(DesktopEntry, EntriesStartTheProgramWithItsIcon)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    for (const EntryCase& entry : kEntries) {
        const auto keys = readKeyFileGroup(tree.path(QString::fromUtf8(entry.file)), kGroup);
        EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application")) << entry.file;
        // The whole value is compared, so an autostart entry with a plain "pelorix" and no "/h"
        // fails.
        EXPECT_EQ(keys.value(QStringLiteral("Exec")), QString::fromUtf8(entry.exec)) << entry.file;
        EXPECT_EQ(keys.value(QStringLiteral("Icon")), QStringLiteral("pelorix")) << entry.file;
        EXPECT_EQ(keys.value(QStringLiteral("Terminal")), QStringLiteral("false")) << entry.file;
        // value() gives an empty string for an absent key, so this catches a missing key as well
        // as an empty one.
        EXPECT_FALSE(keys.value(QStringLiteral("Name")).isEmpty()) << entry.file;
        EXPECT_FALSE(keys.value(QStringLiteral("Comment")).isEmpty()) << entry.file;
    }
}

TEST(DesktopEntry, MenuEntryIsInTheFileToolsOfUtilities)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const auto keys = readKeyFileGroup(tree.path(QString::fromUtf8(kEntries[0].file)), kGroup);
    // Desktop lists may end in a semicolon: "Utility;FileTools;" gives two elements because the
    // empty tail is dropped.
    const QStringList categories =
        keys.value(QStringLiteral("Categories")).split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains(QStringLiteral("Utility")));
    EXPECT_TRUE(categories.contains(QStringLiteral("FileTools")));
    EXPECT_NE(keys.value(QStringLiteral("NoDisplay")), QStringLiteral("true"));
}

// The autostart entry must not appear in the menu beside the real one,
// and must not be disabled once copied into ~/.config/autostart.
TEST(DesktopEntry, AutostartEntryIsHiddenFromTheMenuButEnabled)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const auto keys = readKeyFileGroup(tree.path(QString::fromUtf8(kEntries[1].file)), kGroup);
    EXPECT_EQ(keys.value(QStringLiteral("NoDisplay")), QStringLiteral("true"));
    // An absent key reads as empty and passes here; only an explicit "true" (or "false" on the
    // next line) fails.
    EXPECT_NE(keys.value(QStringLiteral("Hidden")), QStringLiteral("true"));
    EXPECT_NE(keys.value(QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("false"));
}

// The running window is tied to the menu entry: the program names the
// entry's file as its desktop file name, and both entries name the
// window's class.
TEST(DesktopEntry, TheWindowIsTiedToTheMenuEntry)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString name = QString::fromLatin1(kDesktopFileName);
    // Only the last suffix is cut off, so "share/applications/pelorix.desktop" gives "pelorix",
    // while a name with inner dots would keep them.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(kEntries[0].file)).completeBaseName(), name);
    for (const EntryCase& entry : kEntries) {
        SCOPED_TRACE(entry.file);
        const auto keys = readKeyFileGroup(tree.path(QString::fromUtf8(entry.file)), kGroup);
        EXPECT_EQ(keys.value(QStringLiteral("StartupWMClass")), name);
    }
    applyDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), name);
}
