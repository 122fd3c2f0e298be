// Source, backup and destination folder commands, with their dialogs and
// boxes answered by the test.
#include "editing_fixture.h"

#include <QFile>

#include <cerrno>

namespace
{

using editing_test::EditingTest;
using window_test::kAbsent;

const QString kTitle = QStringLiteral("Pelorix");

class FolderEditingTest : public EditingTest
{
};

TEST_F(FolderEditingTest, ChoosingTheSourceFolderStoresItAndWatchesAgain)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    const QString other = Folder(QStringLiteral("other source"));
    auto script = Script();
    script->PickFolder(other);
    W().onButtonClicked(0);
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Vyberte výchozí adresář."));
    EXPECT_FALSE(script->Seen()[0].watching) << "stopped before the dialog";
    EXPECT_EQ(Stored(QStringLiteral("from")), other);
    EXPECT_EQ(gEngine->sourceFolder(), other);
    EXPECT_EQ(W().txtH[0]->text(), other);
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("STOP"));
    EXPECT_EQ(W().statusBar->text(), kTitle);
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Window);
}

// Cancel keeps the configuration: the setting, the box, the engine and the
// run state stay, and dropped files go on being moved.
TEST_F(FolderEditingTest, CancelInTheSourceOrBackupDialogChangesNothing)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("backupenable"), QStringLiteral("1"));
    writeSetting(QStringLiteral("backup"), Folder(QStringLiteral("backup")));
    Start();
    ASSERT_TRUE(Watching());
    const QString source = gEngine->sourceFolder();
    const QString backup = gEngine->backupFolder();
    const QString target = gEngine->destinationFolder(1);
    const struct {
        int button;
        const char* key;
        QString value;
        int box;
        QString (CopyEngine::*engine)() const;
    } cases[] = {
        {0, "from", source, 0, &CopyEngine::sourceFolder},
        {4, "backup", backup, 2, &CopyEngine::backupFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto script = Script();
        script->Cancel();
        W().onButtonClicked(c.button);
        EXPECT_TRUE(script->AllAnswered());
        EXPECT_EQ(Stored(QString::fromLatin1(c.key)), c.value);
        EXPECT_EQ((gEngine->*c.engine)(), c.value);
        EXPECT_EQ(W().txtH[c.box]->text(), c.value);
        EXPECT_TRUE(Watching());
        EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("STOP"));
        EXPECT_EQ(W().statusBar->text(), kTitle);

        // The watcher restarted on the same folder: a dropped file moves.
        ASSERT_TRUE(WaitUntilWatching());
        const QString name = QStringLiteral("/after cancel %1.dxf").arg(c.button);
        QFile file(source + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("drawing");
        file.close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target + name); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(backup + name); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(source + name); }, 20000));
    }
}

// Watching stopped by hand and a complete configuration: the command stops
// and restarts the watcher as any other edit does, Cancel or not.
TEST_F(FolderEditingTest, CancelAfterStopStartsWatchingAgainAsAnyEdit)
{
    StoreCompleteConfiguration();
    Start();
    W().onButtonClicked(9);
    ASSERT_FALSE(Watching());
    auto script = Script();
    script->Cancel();
    W().onButtonClicked(0);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(Stored(QStringLiteral("from")), gEngine->sourceFolder());
    EXPECT_FALSE(gEngine->sourceFolder().isEmpty());
    EXPECT_TRUE(Watching());
}

// An incomplete configuration stays incomplete: Cancel in an empty source
// row stores nothing and leaves watching off.
TEST_F(FolderEditingTest, CancelInAnEmptySourceRowStoresNothing)
{
    Start();
    ASSERT_FALSE(Watching());
    auto script = Script();
    script->Cancel();
    W().onButtonClicked(0);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(Stored(QStringLiteral("from")), kAbsent);
    EXPECT_EQ(W().txtH[0]->text(), QString());
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Není zadán výchozí adresář!"));
}

TEST_F(FolderEditingTest, ChoosingTheBackupFolderAfterStopWatchesAgain)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("backupenable"), QStringLiteral("1"));
    Start();
    // Backup on without a backup folder: incomplete, not watching.
    EXPECT_FALSE(Watching());
    const QString backup = Folder(QStringLiteral("backup"));
    auto script = Script();
    script->PickFolder(backup);
    W().onButtonClicked(4);
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Zadejte adresář pro uložení souborů."));
    EXPECT_EQ(Stored(QStringLiteral("backup")), backup);
    EXPECT_EQ(W().txtH[2]->text(), backup);
    EXPECT_TRUE(Watching());

    // STOP by hand, then the backup folder again: watching starts again.
    W().onButtonClicked(9);
    ASSERT_FALSE(Watching());
    script->PickFolder(backup);
    W().onButtonClicked(4);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("STOP"));
}

TEST_F(FolderEditingTest, ChoosingADestinationFolderOnlyFillsTheTextBox)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    const QString target = Folder(QStringLiteral("target"));
    auto script = Script();
    script->PickFolder(target);
    W().onButtonClicked(1);
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Vyberte cílový adresář."));
    EXPECT_TRUE(script->Seen()[0].watching) << "the watcher is left alone";
    EXPECT_EQ(W().txtH[1]->text(), target);
    EXPECT_TRUE(W().tlH[2]->isEnabled());
    EXPECT_EQ(W().focusWidget(), W().txtH[1]);
    EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("1"));
    EXPECT_TRUE(Watching());

    script->Cancel();
    W().onButtonClicked(1);
    EXPECT_EQ(W().txtH[1]->text(), QString());
    EXPECT_FALSE(W().tlH[2]->isEnabled());
    EXPECT_TRUE(Watching());
}

TEST_F(FolderEditingTest, AddingADestinationStoresItAndLeavesTheWatcherAsItWas)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    const QString out = Folder(QStringLiteral("out"));
    const QString second = Folder(QStringLiteral("second"));
    for (const bool watching : {true, false}) {
        SCOPED_TRACE(watching ? "watching" : "stopped");
        if (Watching() != watching)
            W().onButtonClicked(9);
        ASSERT_EQ(Watching(), watching);
        SelectRow(1, 1); // pdf
        W().txtH[1]->setText(watching ? second : out);
        W().onButtonClicked(2);
        EXPECT_EQ(Watching(), watching);
        EXPECT_EQ(W().tlH[9]->caption(),
                  watching ? QStringLiteral("STOP") : QStringLiteral("START"));
    }
    // Stored in list order, read back and shown as folder, "/*.", extension.
    EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("3"));
    EXPECT_EQ(Stored(QStringLiteral("ListDir2")), second);
    EXPECT_EQ(Stored(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
    EXPECT_EQ(Stored(QStringLiteral("ListDir3")), out);
    EXPECT_EQ(Stored(QStringLiteral("ListDirExtension3")), QStringLiteral("pdf"));
    EXPECT_EQ(gEngine->destinationCount(), 3);
    EXPECT_EQ(Rows(0),
              (QStringList{out + QStringLiteral("/*.dxf"), second + QStringLiteral("/*.pdf"),
                           out + QStringLiteral("/*.pdf")}));
    // Both boxes and both selections cleared, the four buttons disabled.
    EXPECT_EQ(W().txtH[1]->text(), QString());
    EXPECT_EQ(W().txtH[3]->text(), QString());
    EXPECT_EQ(W().selectedRows[0], -1);
    EXPECT_EQ(W().selectedRows[1], -1);
    EXPECT_TRUE(W().lstH[0]->selectedItems().isEmpty());
    EXPECT_TRUE(W().lstH[1]->selectedItems().isEmpty());
    for (const int button : {2, 3, 5, 6})
        EXPECT_FALSE(W().tlH[button]->isEnabled()) << "tlH(" << button << ")";
    EXPECT_EQ(W().statusBar->text(), kTitle);
}

TEST_F(FolderEditingTest, TheSelectedExtensionWinsOverTheExtensionBox)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    SelectRow(1, 1);
    W().txtH[3]->setText(QStringLiteral("txt"));
    W().txtH[1]->setText(Folder(QStringLiteral("another")));
    W().onButtonClicked(2);
    EXPECT_EQ(Stored(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
}

// Cases where Add refuses: the box it shows, where the focus goes, and
// that nothing is stored.
TEST_F(FolderEditingTest, AddRefusesWithTheRightBox)
{
    StoreCompleteConfiguration();
    Start();
    const QString out = gEngine->destinationFolder(1);
    const QString outUpper = out.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/OUT");
    QDir().mkpath(outUpper);
    const QString missing = out + QStringLiteral("/no such folder");
    struct Case {
        const char* name;
        bool selectExtension;
        QString path;
        QMessageBox::Icon icon;
        QString text;
        QString status; // the status bar while the box is open ("" not checked)
        QWidget* focus;
    };
    const Case cases[] = {
        {"no extension selected", false, Folder(QStringLiteral("x")), QMessageBox::Critical,
         QStringLiteral("Vyberte prosím, příponu souboru ze seznamu!"), QString(), W().lstH[1]},
        {"missing folder", true, missing, QMessageBox::Critical, CheckFailure(missing, ENOENT),
         QStringLiteral("Strpení prosím, kontroluji dostupnost zadané cesty."), W().txtH[1]},
        {"empty folder text", true, QString(), QMessageBox::Critical,
         CheckFailure(QString(), ENOENT),
         QStringLiteral("Strpení prosím, kontroluji dostupnost zadané cesty."), W().txtH[1]},
        {"duplicate in another letter case", true, outUpper, QMessageBox::Warning,
         QStringLiteral("Cesta v seznamu již existuje."),
         QStringLiteral("Strpení prosím, kontroluji duplicitu zadané cesty."), W().txtH[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().clearListSelection(1);
        W().onListClicked(1);
        if (c.selectExtension)
            SelectRow(1, 0);
        W().txtH[1]->setText(c.path);
        auto script = Script();
        script->Press(QMessageBox::Ok);
        // Enter in the destination box runs Add even when its button is
        // disabled (an empty box).
        QTest::keyClick(W().txtH[1], Qt::Key_Return);
        ASSERT_EQ(script->Seen().size(), 1U);
        const auto& seen = script->Seen()[0];
        EXPECT_EQ(seen.title, kTitle);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_TRUE(seen.watching) << "adding never stops the watcher";
        if (!c.status.isEmpty()) {
            EXPECT_EQ(seen.statusText, c.status);
            EXPECT_EQ(seen.statusBorder, StatusFrame::Raised);
            EXPECT_EQ(seen.statusIcon, StatusIcon::Information);
        }
        EXPECT_EQ(W().focusWidget(), c.focus);
        EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("1"));
        EXPECT_EQ(gEngine->destinationCount(), 1);
    }
    // Without an extension selected, the extension box is emptied too.
    W().txtH[3]->setText(QStringLiteral("dxf"));
    W().clearListSelection(1);
    W().onListClicked(1);
    auto script = Script();
    script->Press(QMessageBox::Ok);
    W().onButtonClicked(2);
    EXPECT_EQ(W().txtH[3]->text(), QString());
}

TEST_F(FolderEditingTest, SameFolderWithAnotherExtensionOrATrailingSlashIsANewDestination)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    const QString out = gEngine->destinationFolder(1);
    struct Case {
        int extensionRow;
        QString path;
        QString extension;
    };
    const Case cases[] = {
        {1, out, QStringLiteral("pdf")},
        {0, out + QLatin1Char('/'), QStringLiteral("dxf")},
    };
    int count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SelectRow(1, c.extensionRow);
        W().txtH[1]->setText(c.path);
        auto script = Script();
        W().onButtonClicked(2);
        EXPECT_EQ(script->Seen().size(), 0U) << "no box";
        ++count;
        EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QString::number(count));
        EXPECT_EQ(Stored(QStringLiteral("ListDir%1").arg(count)), c.path);
        EXPECT_EQ(Stored(QStringLiteral("ListDirExtension%1").arg(count)), c.extension);
    }
}

TEST_F(FolderEditingTest, ADestinationRowServesAsTemplate)
{
    StoreCompleteConfiguration();
    Start();
    SelectRow(0, 0);
    EXPECT_EQ(W().selectedRows[0], 0);
    EXPECT_EQ(W().txtH[1]->text(), gEngine->destinationFolder(1));
    EXPECT_EQ(W().txtH[3]->text(), QStringLiteral("dxf"));
    EXPECT_TRUE(W().tlH[3]->isEnabled());
    EXPECT_FALSE(W().tlH[2]->isEnabled());
    // Editing the folder text offers Add again.
    W().txtH[1]->setText(W().txtH[1]->text() + QStringLiteral("2"));
    EXPECT_TRUE(W().tlH[2]->isEnabled());
}

TEST_F(FolderEditingTest, RemovingADestinationAsksAndRestarts)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("ListCountDir"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListDir2"), Folder(QStringLiteral("second")));
    writeSetting(QStringLiteral("ListDirExtension2"), QStringLiteral("dxf"));
    Start();
    const QString first = gEngine->destinationPattern(1);
    const QString second = gEngine->destinationPattern(2);

    // Delete without a selected row does nothing.
    {
        auto script = Script();
        QTest::keyClick(W().lstH[0], Qt::Key_Delete);
        EXPECT_EQ(script->Seen().size(), 0U);
        EXPECT_EQ(gEngine->destinationCount(), 2);
    }
    // No: nothing removed, but watching restarts, also after STOP.
    W().onButtonClicked(9);
    ASSERT_FALSE(Watching());
    SelectRow(0, 1);
    {
        auto script = Script();
        script->Press(QMessageBox::No);
        QTest::keyClick(W().lstH[0], Qt::Key_Delete);
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(script->Seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(script->Seen()[0].title, kTitle);
        EXPECT_EQ(script->Seen()[0].text, QStringLiteral("Přejete si \"") + second +
                                              QStringLiteral("\" odebrat ze seznamu?"));
        EXPECT_EQ(gEngine->destinationCount(), 2);
        EXPECT_TRUE(Watching());
    }
    // Yes: removed, stored, reloaded and shown; the selection is gone.
    {
        auto script = Script();
        script->Press(QMessageBox::Yes);
        W().onButtonClicked(3);
        EXPECT_TRUE(script->AllAnswered());
        EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("1"));
        EXPECT_EQ(Rows(0), QStringList{first});
        EXPECT_EQ(W().selectedRows[0], -1);
        EXPECT_FALSE(W().tlH[3]->isEnabled());
        EXPECT_EQ(W().txtH[1]->text(), QString());
        EXPECT_TRUE(Watching());
    }
    // The last one: the configuration is incomplete, watching stays off.
    SelectRow(0, 0);
    auto script = Script();
    script->Press(QMessageBox::Yes);
    W().onButtonClicked(3);
    EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("0"));
    EXPECT_TRUE(Rows(0).isEmpty());
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Seznam cílového adresáře je prázdný!"));
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Error);
    EXPECT_EQ(W().focusWidget(), W().txtH[1]);
}

} // namespace
