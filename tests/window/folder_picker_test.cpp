// The folder dialog and the folder check, answered by the test.
#include "support/engine_text.h"
#include "support/modal_script.h"

#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "platform/linux/system_error.h"
#include "shell/qt/message_box.h"
#include "window/qt/folder_picker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace
{

using test_support::ModalScript;

class FolderPickerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString Path(const QString& name) const { return m_root.path() + QLatin1Char('/') + name; }
    QString Folder(const QString& name) const
    {
        QDir().mkpath(Path(name));
        return Path(name);
    }
    QString File(const QString& name) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return Path(name);
    }

    // The engine's text for an errno value, as the window's boxes show it.
    QString ErrorText(int code) const { return text(m_engine.errorText(code)); }

    QTemporaryDir m_root;
    LinuxCopySystem m_system;
    CopyEngine m_engine{m_system};
    SystemMessageBoxes m_boxes{false};
};

struct FolderCase {
    const char* name;
    const char* make; // "dir", "file", "link-dir", "link-file", "dangling", "missing", "empty"
    bool isFolder;
    int error; // the reason left when it is no folder
};

TEST_F(FolderPickerTest, IsFolderAnswersForEveryKindOfPath)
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
            QFile::link(Folder(QStringLiteral("target-dir")), path);
        } else if (kind == QLatin1String("link-file")) {
            path = Path(QStringLiteral("lf"));
            QFile::link(File(QStringLiteral("target.txt")), path);
        } else if (kind == QLatin1String("dangling")) {
            path = Path(QStringLiteral("dangling"));
            QFile::link(Path(QStringLiteral("nowhere")), path);
        } else if (kind == QLatin1String("missing")) {
            path = Path(QStringLiteral("no/such/folder"));
        }
        EXPECT_EQ(isFolder(path), c.isFolder);
        const int error = folderError(path);
        EXPECT_EQ(error, c.isFolder ? 0 : c.error);
        if (!c.isFolder) {
            // The engine words the reason the check gave.
            EXPECT_EQ(text(m_engine.errorText(error)), ErrorText(c.error));
            EXPECT_FALSE(text(m_engine.errorText(error)).isEmpty());
        }
    }
}

TEST_F(FolderPickerTest, ReturnsTheChosenFolderAsTheDialogShowsIt)
{
    const QString folder = Folder(QStringLiteral("chosen"));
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
        ModalScript script;
        script.PickFolder(c.picked);
        EXPECT_EQ(browseFolder(QStringLiteral("Pick one"), nullptr, m_boxes), c.expected);
        EXPECT_TRUE(script.AllAnswered());
        EXPECT_EQ(script.Unexpected(), 0);
    }
}

TEST_F(FolderPickerTest, DialogShowsFoldersOnlyUnderTheGivenTitle)
{
    for (const QString& title : {QStringLiteral("Vyberte výchozí adresář."), QString()}) {
        SCOPED_TRACE(title.toStdString());
        bool foldersOnly = false;
        ModalScript script;
        script.Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            foldersOnly = dialog->fileMode() == QFileDialog::Directory &&
                          dialog->testOption(QFileDialog::ShowDirsOnly);
            dialog->reject();
        });
        EXPECT_EQ(browseFolder(title, nullptr, m_boxes), QString()); // cancelled
        ASSERT_EQ(script.Seen().size(), 1U);
        EXPECT_EQ(script.Seen()[0].objectName, QLatin1String(kFolderPickerObjectName));
        EXPECT_EQ(script.Seen()[0].title, title);
        EXPECT_TRUE(foldersOnly);
    }
}

TEST_F(FolderPickerTest, FolderGoneBeforeTheCheckGivesTheErrorBoxAndTheDialogAgain)
{
    const QString vanishing = Folder(QStringLiteral("vanishing"));
    const QString kept = Folder(QStringLiteral("kept"));
    ModalScript script;
    script
        .Then([vanishing](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(vanishing);
            // The folder disappears between the choice and the check.
            QObject::connect(dialog, &QDialog::accepted,
                             [vanishing] { QDir(vanishing).removeRecursively(); });
            // Through QDialog: the file dialog's own accept is protected.
            static_cast<QDialog*>(dialog)->accept();
        })
        .press(QMessageBox::Ok)
        .PickFolder(kept);
    EXPECT_EQ(browseFolder(QStringLiteral("Pick one"), nullptr, m_boxes), kept);
    EXPECT_TRUE(script.AllAnswered());
    ASSERT_EQ(script.Seen().size(), 3U);
    EXPECT_EQ(script.Seen()[0].objectName, QLatin1String(kFolderPickerObjectName));
    EXPECT_EQ(script.Seen()[1].className, QLatin1String("QMessageBox"));
    EXPECT_EQ(script.Seen()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(script.Seen()[1].title, QLatin1String("Pelorix"));
    EXPECT_EQ(script.Seen()[1].text, vanishing + QLatin1Char('\n') + ErrorText(ENOENT));
    // The same dialog again, under the same title.
    EXPECT_EQ(script.Seen()[2].objectName, QLatin1String(kFolderPickerObjectName));
    EXPECT_EQ(script.Seen()[2].title, QLatin1String("Pick one"));
}

} // namespace
