// The folder dialog, the folder check, and the dialog as the destination
// row's "..." shows it, answered by the test.
#include "support/window_fixture.h"

#include "platform/linux/linux_copy_system.h"

#include "window/qt/folder_picker.h"
#include "window/qt/system_folder_checks.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <cerrno>

namespace
{

using test_support::ModalScript;
using test_support::WindowTest;

// Tests folder choosing at three depths: the verdict of folderRefusal on a path, the dialog run by
// askForFolder, and chooseDestinationFolder, which puts a chosen folder into the destination box.
// The paths are real entries on disk. Dialogs are modal, so the call that opens one returns only
// after it closes; the script of answers must therefore be ready before that call. Expected error
// texts come from the fixture's own CopyEngine, so the test of the check needs no started window.
class FolderPickerTest : public WindowTest
{
protected:
    QString Path(const QString& name) const { return RootPath(name); }
    // Unlike Path, which only builds a name, this creates the file, empty; QFile closes it when it
    // goes out of scope.
    QString File(const QString& name) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return Path(name);
    }

    // The engine's text for an errno value, as the window's boxes show it.
    QString ErrorText(int code) const { return text(m_engine.errorText(code)); }

    // Must stay declared before m_engine, which is constructed from it: members are built in this
    // order and destroyed in reverse.
    LinuxCopySystem m_system;
    CopyEngine m_engine{m_system};
};

struct FolderCase {
    const char* name;
    // Each kind but "empty" has a branch in the test below. A kind without one leaves the path
    // empty, so a new kind needs a new branch.
    const char* make; // "dir", "file", "link-dir", "link-file", "dangling", "missing", "empty"
    bool isFolder;
    // Read only when a refusal comes back, so the 0 of the folder rows is never compared.
    int error; // the reason left when it is no folder
};

TEST_F(FolderPickerTest, TheFolderCheckAnswersForEveryKindOfPath)
{
    const FolderCase cases[] = {
        {"folder", "dir", true, 0},
        {"link to folder", "link-dir", true, 0},
        {"plain file", "file", false, ENOTDIR},
        {"link to file", "link-file", false, ENOTDIR},
        {"dangling link", "dangling", false, ENOENT},
        {"missing path", "missing", false, ENOENT},
        {"empty path", "empty", false, ENOENT},
    };
    const SystemFolderChecks checks;
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QString::fromLatin1(c.make);
        QString path;
        if (kind == QLatin1String("dir")) {
            path = Folder(QStringLiteral("d"));
        } else if (kind == QLatin1String("file")) {
            path = File(QStringLiteral("f.txt"));
        } else if (kind == QLatin1String("link-dir")) {
            path = Path(QStringLiteral("ld"));
            // QFile::link takes the existing target first and the new link's name second.
            QFile::link(Folder(QStringLiteral("target-dir")), path);
        } else if (kind == QLatin1String("link-file")) {
            path = Path(QStringLiteral("lf"));
            QFile::link(File(QStringLiteral("target.txt")), path);
        } else if (kind == QLatin1String("dangling")) {
            path = Path(QStringLiteral("dangling"));
            // The link itself exists but its target is never created, so following it ends in
            // ENOENT, the same as a missing path.
            QFile::link(Path(QStringLiteral("nowhere")), path);
        } else if (kind == QLatin1String("missing")) {
            path = Path(QStringLiteral("no/such/folder"));
        }
        // No value means the path is accepted as a folder; otherwise it holds the reason. For
        // "link to file" the link is followed to a plain file, so the reason is the text of
        // ENOTDIR.
        const std::optional<std::string> refusal = checks.folderRefusal(enginePath(path));
        EXPECT_EQ(!refusal.has_value(), c.isFolder);
        if (refusal) {
            // The reason is the system's, as the engine words it too.
            EXPECT_EQ(text(*refusal), ErrorText(c.error));
            // Two empty texts would pass the comparison above, so the reason must also say
            // something.
            EXPECT_FALSE(refusal->empty());
        }
    }
    EXPECT_EQ(text(checks.homeFolder()), QDir::homePath());
}

// The dialog gives the folder as it shows it; the row keeps it without a
// trailing "/", the root as a folder.
TEST_F(FolderPickerTest, TheRowTakesTheChosenFolderAsTheDialogShowsIt)
{
    StoreComplete();
    Start();
    const QString folder = Folder(QStringLiteral("chosen"));
    // The link leads to "chosen", yet its case expects the link's own path: the row must not
    // resolve it to the target.
    QFile::link(folder, Path(QStringLiteral("link")));
    struct Case {
        QString picked;
        QString expected;
    };
    const Case cases[] = {
        {folder, folder},
        {folder + QLatin1Char('/'), folder}, // no trailing "/"
        {Path(QStringLiteral("link")), Path(QStringLiteral("link"))},
        {QStringLiteral("/"), QStringLiteral("/")}, // the root stays a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        // A script for each pass keeps the counts of answered and unexpected dialogs to that one
        // case.
        auto script = Script();
        script->PickFolder(c.picked);
        Controller().chooseDestinationFolder();
        EXPECT_EQ(C().destinationBox->text(), c.expected);
        EXPECT_TRUE(script->AllAnswered());
        EXPECT_EQ(script->Unexpected(), 0);
    }
}

TEST_F(FolderPickerTest, DialogShowsFoldersOnlyUnderTheGivenTitle)
{
    // The null title checks that an empty title reaches the dialog unchanged.
    for (const QString& title : {QStringLiteral("Vyberte výchozí adresář."), QString()}) {
        SCOPED_TRACE(title.toStdString());
        bool foldersOnly = false;
        QString openedAt;
        ModalScript script;
        // Runs inside askForFolder while the dialog is open, so capturing the locals of this pass
        // by reference is sound.
        script.Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Both are tested because Qt honours ShowDirsOnly only in Directory mode.
            foldersOnly = dialog->fileMode() == QFileDialog::Directory &&
                          dialog->testOption(QFileDialog::ShowDirsOnly);
            openedAt = dialog->directory().absolutePath();
            dialog->reject();
        });
        const QString start = Folder(QStringLiteral("start"));
        // A cancel is nullopt, which keeps it distinct from any path.
        EXPECT_EQ(askForFolder(title, nullptr, start), std::nullopt); // cancelled
        ASSERT_EQ(script.Seen().size(), 1U);
        EXPECT_EQ(script.Seen()[0].objectName, QLatin1String(kFolderPickerObjectName));
        EXPECT_EQ(script.Seen()[0].title, title);
        EXPECT_TRUE(foldersOnly);
        EXPECT_EQ(openedAt, start);
    }
}

TEST_F(FolderPickerTest, FolderGoneBeforeTheCheckGivesTheErrorBoxAndTheDialogAgain)
{
    StoreComplete();
    Start();
    UseRealBoxes();
    const QString vanishing = Folder(QStringLiteral("vanishing"));
    const QString kept = Folder(QStringLiteral("kept"));
    auto script = Script();
    // The answers are used in the order queued: the first dialog, the error box, then the second
    // dialog.
    script
        ->Then([vanishing](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // With no entry selected, a dialog in Directory mode returns its current directory, so
            // moving there makes the choice. The folder must still exist at accept, which is why
            // its removal waits for the accepted signal.
            dialog->setDirectory(vanishing);
            // The folder disappears between the choice and the check.
            QObject::connect(dialog, &QDialog::accepted,
                             [vanishing] { QDir(vanishing).removeRecursively(); });
            // Through QDialog: the file dialog's own accept is protected.
            static_cast<QDialog*>(dialog)->accept();
        })
        .press(QMessageBox::Ok)
        .PickFolder(kept);
    // One call goes through all three modals and returns after the second choice passes the check.
    Controller().chooseDestinationFolder();
    EXPECT_EQ(C().destinationBox->text(), kept);
    EXPECT_TRUE(script->AllAnswered());
    // ASSERT, because the lines below index entries 0 to 2.
    ASSERT_EQ(script->Seen().size(), 3U);
    const QString title = QStringLiteral("Vyberte cílový adresář.");
    EXPECT_EQ(script->Seen()[0].objectName, QLatin1String(kFolderPickerObjectName));
    EXPECT_EQ(script->Seen()[1].className, QLatin1String("QMessageBox"));
    EXPECT_EQ(script->Seen()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(script->Seen()[1].title, QLatin1String("Pelorix"));
    EXPECT_EQ(script->Seen()[1].text, vanishing + QLatin1Char('\n') + ErrorText(ENOENT));
    // The same dialog again, under the same title.
    EXPECT_EQ(script->Seen()[2].objectName, QLatin1String(kFolderPickerObjectName));
    EXPECT_EQ(script->Seen()[0].title, title);
    EXPECT_EQ(script->Seen()[2].title, title);
}

} // namespace
