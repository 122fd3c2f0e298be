// Where the folder dialog opens: at the row's folder, at its nearest
// existing parent when it has gone, at the home folder for an empty row;
// never in the working directory.
#include "support/window_fixture.h"

#include "window/folder_checks.h"
#include "window/qt/system_folder_checks.h"

#include <QDir>
#include <QFileDialog>

namespace
{

using test_support::WindowTest;

class FolderDialogStartTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRealBoxes();
        m_oldHome = qgetenv("HOME");
        m_oldCurrent = QDir::currentPath();
        qputenv("HOME", Folder(QStringLiteral("home")).toLocal8Bit());
        // A working directory of its own, so that opening there shows.
        QDir::setCurrent(Folder(QStringLiteral("started here")));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCurrent);
        qputenv("HOME", m_oldHome);
        WindowTest::TearDown();
    }

    QString Home() const { return Folder(QStringLiteral("home")); }
    // Where the dialog of a row that holds row opens.
    static QString StartFor(const QString& row)
    {
        return text(dialogStartFolder(enginePath(row), SystemFolderChecks()));
    }

    // Clicks button, notes the folder its dialog opens at, cancels.
    QString OpensAt(void (ConfigurationController::*command)())
    {
        QString seen = QStringLiteral("<no dialog>");
        auto script = Script();
        script->Then([&seen](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                seen = dialog->directory().absolutePath();
            qobject_cast<QDialog*>(modal)->reject();
        });
        (Controller().*command)();
        EXPECT_TRUE(script->AllAnswered());
        return seen;
    }

private:
    QByteArray m_oldHome;
    QString m_oldCurrent;
};

TEST_F(FolderDialogStartTest, StartFolderOfARow)
{
    const QString kept = Folder(QStringLiteral("kept"));
    const QString parent = Folder(QStringLiteral("parent"));
    const struct {
        const char* name;
        QString row;
        QString opensAt;
    } cases[] = {
        {"existing folder", kept, kept},
        {"trailing slash", kept + QLatin1Char('/'), kept},
        {"vanished folder", parent + QStringLiteral("/gone"), parent},
        {"vanished folder two deep", parent + QStringLiteral("/gone/deeper"), parent},
        {"empty row", QString(), Home()},
        {"not absolute", QStringLiteral("started here"), Home()},
        {"root", QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartFor(c.row), c.opensAt);
    }
    // A file in the path: the folder that holds it.
    QFile file(parent + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(StartFor(parent + QStringLiteral("/plain.txt")), parent);
}

TEST_F(FolderDialogStartTest, EachRowsDialogOpensAtItsFolder)
{
    StoreComplete();
    writeSetting(QStringLiteral("backupenable"), QStringLiteral("1"));
    const QString backupParent = Folder(QStringLiteral("backups"));
    writeSetting(QStringLiteral("backup"), backupParent + QStringLiteral("/vanished"));
    Start();
    const QString source = text(Engine().sourceFolder());
    const QString target = Folder(QStringLiteral("target"));
    Type(C().destinationBox, target);
    EXPECT_EQ(OpensAt(&ConfigurationController::chooseSourceFolder), source)
        << "the source row's folder";
    EXPECT_EQ(OpensAt(&ConfigurationController::chooseBackupFolder), backupParent)
        << "the vanished backup folder's parent";
    EXPECT_EQ(OpensAt(&ConfigurationController::chooseDestinationFolder), target)
        << "the destination box's folder";
    // The destination dialog's Cancel emptied the box: home next time.
    ASSERT_EQ(C().destinationBox->text(), QString());
    EXPECT_EQ(OpensAt(&ConfigurationController::chooseDestinationFolder), Home()) << "an empty row";
}

TEST_F(FolderDialogStartTest, AnEmptySourceRowOpensAtHomeNotTheWorkingDirectory)
{
    Start();
    ASSERT_EQ(text(Engine().sourceFolder()), QString());
    EXPECT_EQ(OpensAt(&ConfigurationController::chooseSourceFolder), Home());
}

} // namespace
