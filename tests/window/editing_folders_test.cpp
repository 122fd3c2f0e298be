// Source, backup and destination folder commands, with their dialogs and
// boxes answered by the test.
#include "support/window_fixture.h"

#include <cerrno>

namespace
{

using test_support::WindowTest;

// Runs the source, backup and destination commands on a started window, with folder dialogs and
// boxes answered from a queued script, and checks disk, engine, widgets and watching. Choosing the
// source or backup folder and removing a destination stop watching and start it again whenever the
// configuration is complete, even if the user had stopped it. Picking and adding a destination
// leave watching as it was. Settings have to be written before Start, and answers queued before
// the command, which blocks until its dialog or box is closed. The title below is also the status
// text shown when nothing is wrong.
const QString kTitle = QStringLiteral("Pelorix");

class FolderEditingTest : public WindowTest
{
protected:
    // Real message boxes, which the tests answer through a modal script.
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRealBoxes();
    }
    // The user clicks a row of a list with the real pointer.
    static void ClickRow(QListWidget* list, int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(FolderEditingTest, ChoosingTheSourceFolderStoresItAndWatchesAgain)
{
    StoreComplete();
    Start();
    ASSERT_TRUE(Watching());
    // The space in the name lets the checks below show that such a path is stored and read back
    // unchanged.
    const QString other = Folder(QStringLiteral("other source"));
    auto script = Script();
    script->PickFolder(other);
    Controller().chooseSourceFolder();
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Vyberte výchozí adresář."));
    EXPECT_FALSE(script->Seen()[0].watching) << "stopped before the dialog";
    // One choice has to reach the setting, the engine and the box. If one of them lagged, the
    // window would show another folder than the one in use, or the next start would load the old
    // one.
    EXPECT_EQ(OnDisk(QStringLiteral("from")), other);
    EXPECT_EQ(text(Engine().sourceFolder()), other);
    EXPECT_EQ(C().sourceBox->text(), other);
    EXPECT_TRUE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("STOP"));
    EXPECT_EQ(W().statusBar().text(), kTitle);
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Window);
}

// Cancel keeps the configuration: the setting, the box, the engine and the
// run state stay, and dropped files go on being moved.
TEST_F(FolderEditingTest, CancelInTheSourceOrBackupDialogChangesNothing)
{
    // Backup is on and has a folder, so the configuration is complete and both dialogs start from
    // a value that Cancel could lose.
    StoreComplete("backupenable=1\nbackup=" + Folder(QStringLiteral("backup")).toUtf8());
    Start();
    ASSERT_TRUE(Watching());
    // Read before the dialogs open, so that the checks compare with the values from before Cancel.
    // Destinations are numbered from 1.
    const QString source = text(Engine().sourceFolder());
    const QString backup = text(Engine().backupFolder());
    const QString target = text(Engine().destinationFolder(1));
    // The two commands differ only in key, command, box and engine getter, so one loop body checks
    // both through this table.
    const struct {
        const char* key;
        // A pointer to a member is called as (object.*pointer)(); the outer parentheses are needed
        // because a call binds tighter than .* does.
        void (ConfigurationController::*command)();
        QString value;
        QLineEdit* MainWindowControls::*box;
        std::filesystem::path (CopyEngine::*engine)() const;
    } cases[] = {
        {"from", &ConfigurationController::chooseSourceFolder, source,
         &MainWindowControls::sourceBox, &CopyEngine::sourceFolder},
        {"backup", &ConfigurationController::chooseBackupFolder, backup,
         &MainWindowControls::backupBox, &CopyEngine::backupFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto script = Script();
        script->Cancel();
        (Controller().*c.command)();
        // Shows that the dialog really opened and took the Cancel. Without this, a command that
        // did nothing at all would pass the checks below.
        EXPECT_TRUE(script->AllAnswered());
        EXPECT_EQ(OnDisk(QString::fromLatin1(c.key)), c.value);
        EXPECT_EQ(text((Engine().*c.engine)()), c.value);
        EXPECT_EQ((C().*c.box)->text(), c.value);
        EXPECT_TRUE(Watching());
        EXPECT_EQ(C().startStop->caption(), QStringLiteral("STOP"));
        EXPECT_EQ(W().statusBar().text(), kTitle);

        // The watcher restarted on the same folder: a dropped file moves.
        ASSERT_TRUE(WaitUntilWatching());
        // The key makes the name differ in each round: "/after cancel from.dxf", then "/after
        // cancel backup.dxf". With a shared name, the copies left by the first round would satisfy
        // the second. The leading slash lets the name be appended to any of the folders.
        const QString name = QStringLiteral("/after cancel %1.dxf").arg(QString::fromLatin1(c.key));
        QFile file(source + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("drawing");
        // Closing writes out the buffered bytes before the waits begin.
        file.close();
        // qWaitFor keeps the event loop running while it polls, for up to 20 seconds, so timers
        // and notifications are still served. A move is complete when the file is in the
        // destination, is in the backup folder and has left the source.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target + name); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(backup + name); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(source + name); }, 20000));
        // Ends the round only after the run is reported, so that the next dialog does not open in
        // the middle of it.
        EXPECT_TRUE(WaitUntilRunReported());
    }
}

// Watching stopped by hand and a complete configuration: the command stops
// and restarts the watcher as any other edit does, Cancel or not.
TEST_F(FolderEditingTest, CancelAfterStopStartsWatchingAgainAsAnyEdit)
{
    StoreComplete();
    Start();
    // On a watching window this call stops it; the same call starts it when it is stopped.
    Controller().startStop();
    ASSERT_FALSE(Watching());
    auto script = Script();
    script->Cancel();
    Controller().chooseSourceFolder();
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(OnDisk(QStringLiteral("from")), text(Engine().sourceFolder()));
    // The equality above would also hold if both values had been emptied, so an empty folder is
    // ruled out here.
    EXPECT_FALSE(text(Engine().sourceFolder()).isEmpty());
    // The restart depends on the configuration being complete, not on whether watching was on
    // before the command.
    EXPECT_TRUE(Watching());
}

// An incomplete configuration stays incomplete: Cancel in an empty source
// row stores nothing and leaves watching off.
TEST_F(FolderEditingTest, CancelInAnEmptySourceRowStoresNothing)
{
    // Nothing is written before the start, so the window comes up with no source, extension or
    // destination.
    Start();
    ASSERT_FALSE(Watching());
    auto script = Script();
    script->Cancel();
    Controller().chooseSourceFolder();
    EXPECT_TRUE(script->AllAnswered());
    // The key must be missing altogether: an empty value would mean that Cancel had written
    // something.
    EXPECT_EQ(OnDisk(QStringLiteral("from")), test_support::kAbsent);
    EXPECT_EQ(C().sourceBox->text(), QString());
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
}

TEST_F(FolderEditingTest, ChoosingTheBackupFolderAfterStopWatchesAgain)
{
    StoreComplete();
    writeSetting(QStringLiteral("backupenable"), QStringLiteral("1"));
    Start();
    // Backup on without a backup folder: incomplete, not watching.
    EXPECT_FALSE(Watching());
    const QString backup = Folder(QStringLiteral("backup"));
    auto script = Script();
    script->PickFolder(backup);
    Controller().chooseBackupFolder();
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Zadejte adresář pro uložení souborů."));
    EXPECT_EQ(OnDisk(QStringLiteral("backup")), backup);
    EXPECT_EQ(C().backupBox->text(), backup);
    // The backup folder was the only gap, and the command starts watching by itself, without a
    // press of START.
    EXPECT_TRUE(Watching());

    // STOP by hand, then the backup folder again: watching starts again.
    Controller().startStop();
    ASSERT_FALSE(Watching());
    // The same script takes a further answer once the first is used up. Picking the folder that is
    // already set shows that the restart does not need a changed value.
    script->PickFolder(backup);
    Controller().chooseBackupFolder();
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_TRUE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("STOP"));
}

// What the dialog's choice leaves in the box is the controller's (tests/core);
// here the real button opens the real dialog, and the box and Add show it.
TEST_F(FolderEditingTest, TheDestinationButtonsDialogFillsTheBoxAndFocusesIt)
{
    StoreComplete();
    Start();
    const QString target = Folder(QStringLiteral("target"));
    QWidget* browse = C().destinationBrowse->widget();
    auto script = Script();
    script->PickFolder(target);
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_EQ(script->Seen().size(), 1U);
    EXPECT_EQ(script->Seen()[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(script->Seen()[0].title, QStringLiteral("Vyberte cílový adresář."));
    EXPECT_EQ(C().destinationBox->text(), target);
    EXPECT_TRUE(C().addDestination->isEnabled());
    EXPECT_EQ(W().focusWidget(), C().destinationBox);
    EXPECT_EQ(Rows(C().destinationList).size(), 1) << "no row is added";

    script->Cancel();
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(script->Seen().size(), 2U);
    EXPECT_EQ(C().destinationBox->text(), QString());
    EXPECT_FALSE(C().addDestination->isEnabled());
}

TEST_F(FolderEditingTest, AddingADestinationStoresItAndLeavesTheWatcherAsItWas)
{
    StoreComplete();
    // The count has to be raised along with the new entry, because entries beyond the count are
    // not read. The list then shows dxf in row 0 and pdf in row 1.
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    // This is also the folder of the destination already stored for dxf, so the second round adds
    // a known folder with another extension.
    const QString out = Folder(QStringLiteral("out"));
    const QString second = Folder(QStringLiteral("second"));
    // The watching round runs first and adds the second folder, which becomes entry 2; the stopped
    // round adds out, which becomes entry 3.
    for (const bool watching : {true, false}) {
        SCOPED_TRACE(watching ? "watching" : "stopped");
        if (Watching() != watching)
            Controller().startStop();
        ASSERT_EQ(Watching(), watching);
        // Needed in each round, because a successful add clears the selection.
        SelectRow(C().extensionList, 1); // pdf
        Type(C().destinationBox, watching ? second : out);
        Controller().addTypedDestination();
        EXPECT_EQ(Watching(), watching);
        EXPECT_EQ(C().startStop->caption(),
                  watching ? QStringLiteral("STOP") : QStringLiteral("START"));
    }
    // Stored in list order, read back and shown as folder, "/*.", extension.
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("3"));
    // ListDir and ListDirExtension entries belong together by number, so both halves of each pair
    // are checked.
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir2")), second);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir3")), out);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension3")), QStringLiteral("pdf"));
    EXPECT_EQ(Engine().destinationCount(), 3);
    EXPECT_EQ(Rows(C().destinationList),
              (QStringList{out + QStringLiteral("/*.dxf"), second + QStringLiteral("/*.pdf"),
                           out + QStringLiteral("/*.pdf")}));
    // Both boxes and both selections cleared, the four buttons disabled.
    EXPECT_EQ(C().destinationBox->text(), QString());
    EXPECT_EQ(C().extensionBox->text(), QString());
    EXPECT_EQ(Controller().selectedDestinationRow(), -1);
    EXPECT_EQ(Controller().selectedExtensionRow(), -1);
    EXPECT_TRUE(C().destinationList->selectedItems().isEmpty());
    EXPECT_TRUE(C().extensionList->selectedItems().isEmpty());
    for (SoftButton* button :
         {C().addDestination, C().removeDestination, C().addExtension, C().removeExtension}) {
        SCOPED_TRACE(button->caption().toStdString());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_EQ(W().statusBar().text(), kTitle);
}

TEST_F(FolderEditingTest, TheSelectedExtensionWinsOverTheExtensionBox)
{
    StoreComplete();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    // Selecting the row puts "pdf" in the box, and the typing then replaces it with "txt" while
    // the row stays selected, so the two disagree.
    SelectRow(C().extensionList, 1);
    Type(C().extensionBox, QStringLiteral("txt"));
    Type(C().destinationBox, Folder(QStringLiteral("another")));
    Controller().addTypedDestination();
    // The extension comes from the selected row, so text that is not in the extension list does
    // not end up in a destination.
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
}

// Cases where Add refuses: the box it shows, where the focus goes, and
// that nothing is stored.
TEST_F(FolderEditingTest, AddRefusesWithTheRightBox)
{
    StoreComplete();
    Start();
    const QString out = text(Engine().destinationFolder(1));
    // Drops the last path part and puts OUT in its place: "/a/b/out" becomes "/a/b" and then
    // "/a/b/OUT".
    const QString outUpper = out.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/OUT");
    // Where file names are case-sensitive, OUT is a separate folder and has to exist. Otherwise it
    // could be refused as missing and the duplicate check would not be tested.
    QDir().mkpath(outUpper);
    const QString missing = out + QStringLiteral("/no such folder");
    struct Case {
        const char* name;
        bool selectExtension;
        QString path;
        QMessageBox::Icon icon;
        QString text;
        QString status; // the status bar while the box is open ("" not checked)
        // The widget where the user can put the mistake right: the extension list when no
        // extension is selected, otherwise the destination box.
        QWidget* focus;
    };
    // An empty path is expected to fail like a missing folder, with ENOENT, rather than be
    // ignored.
    const Case cases[] = {
        {"no extension selected", false, Folder(QStringLiteral("x")), QMessageBox::Critical,
         QStringLiteral("Vyberte prosím, příponu souboru ze seznamu!"), QString(),
         C().extensionList},
        {"missing folder", true, missing, QMessageBox::Critical, CheckFailure(missing, ENOENT),
         QStringLiteral("Strpení prosím, kontroluji dostupnost zadané cesty."), C().destinationBox},
        {"empty folder text", true, QString(), QMessageBox::Critical,
         CheckFailure(QString(), ENOENT),
         QStringLiteral("Strpení prosím, kontroluji dostupnost zadané cesty."), C().destinationBox},
        {"duplicate in another letter case", true, outUpper, QMessageBox::Warning,
         QStringLiteral("Cesta v seznamu již existuje."),
         QStringLiteral("Strpení prosím, kontroluji duplicitu zadané cesty."), C().destinationBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the list in the view does not notify the controller, so it is told separately
        // with -1. Without that call it would keep the row selected in the previous round.
        W().view().clearSelection(ControlId::ExtensionList);
        Controller().extensionSelected(-1);
        if (c.selectExtension)
            SelectRow(C().extensionList, 0);
        Type(C().destinationBox, c.path);
        auto script = Script();
        script->press(QMessageBox::Ok);
        // Enter in the destination box runs Add even when its button is
        // disabled (an empty box).
        QTest::keyClick(C().destinationBox, Qt::Key_Return);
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
        // The count is still 1 after each round, so no refused entry slipped in along the way.
        EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("1"));
        EXPECT_EQ(Engine().destinationCount(), 1);
    }
    // Without an extension selected, the extension box is emptied too.
    Type(C().extensionBox, QStringLiteral("dxf"));
    W().view().clearSelection(ControlId::ExtensionList);
    Controller().extensionSelected(-1);
    auto script = Script();
    script->press(QMessageBox::Ok);
    Controller().addTypedDestination();
    EXPECT_EQ(C().extensionBox->text(), QString());
}

TEST_F(FolderEditingTest, SameFolderWithAnotherExtensionOrATrailingSlashIsANewDestination)
{
    StoreComplete();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    Start();
    const QString out = text(Engine().destinationFolder(1));
    struct Case {
        int extensionRow;
        QString path;
        QString extension;
    };
    // A duplicate needs both the folder text and the extension to match. The first case changes
    // only the extension, the second only the text, by one slash.
    const Case cases[] = {
        {1, out, QStringLiteral("pdf")},
        {0, out + QLatin1Char('/'), QStringLiteral("dxf")},
    };
    // Starts from the one stored destination. The rounds raise it to 2 and 3, which is also the
    // number in the keys, as in ListDir2 and ListDir3.
    int count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SelectRow(C().extensionList, c.extensionRow);
        Type(C().destinationBox, c.path);
        auto script = Script();
        Controller().addTypedDestination();
        EXPECT_EQ(script->Seen().size(), 0U) << "no box";
        ++count;
        EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QString::number(count));
        // The path is stored as typed; the trailing slash is kept.
        EXPECT_EQ(OnDisk(QStringLiteral("ListDir%1").arg(count)), c.path);
        EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension%1").arg(count)), c.extension);
    }
}

// Which row the controller takes as the template is its test (tests/core);
// here a real click on a row and real keys in the box show it.
TEST_F(FolderEditingTest, ClickingADestinationRowFillsTheBoxesAndTypingOffersAdd)
{
    StoreComplete();
    Start();
    ClickRow(C().destinationList, 0);
    EXPECT_EQ(C().destinationList->currentRow(), 0);
    EXPECT_TRUE(C().destinationList->item(0)->isSelected());
    EXPECT_EQ(C().destinationBox->text(), text(Engine().destinationFolder(1)));
    EXPECT_EQ(C().extensionBox->text(), QStringLiteral("dxf"));
    EXPECT_TRUE(C().removeDestination->isEnabled());
    EXPECT_FALSE(C().addDestination->isEnabled());
    // Typing in the folder box offers Add again; emptying it takes Add away.
    const QString folder = C().destinationBox->text();
    QTest::mouseClick(C().destinationBox, Qt::LeftButton);
    QTest::keyClick(C().destinationBox, Qt::Key_End);
    QTest::keyClicks(C().destinationBox, QStringLiteral("2"));
    EXPECT_EQ(C().destinationBox->text(), folder + QStringLiteral("2"));
    EXPECT_TRUE(C().addDestination->isEnabled());
    QTest::keyClick(C().destinationBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(C().destinationBox, Qt::Key_Backspace);
    EXPECT_EQ(C().destinationBox->text(), QString());
    EXPECT_FALSE(C().addDestination->isEnabled());
}

// When the removal asks and whether the watcher starts again are the
// controller's (tests/core); here the Delete key and the real button reach
// it, the real question box asks, and the list, the buttons, the status bar
// and the focus show the outcome.
TEST_F(FolderEditingTest, DeleteAndRemoveAskInARealBoxAndTheListShowsTheOutcome)
{
    StoreComplete();
    writeSetting(QStringLiteral("ListCountDir"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListDir2"), Folder(QStringLiteral("second")));
    writeSetting(QStringLiteral("ListDirExtension2"), QStringLiteral("dxf"));
    Start();
    const QStringList both = Rows(C().destinationList);
    ASSERT_EQ(both.size(), 2);

    // Delete without a selected row asks nothing.
    {
        auto script = Script();
        QTest::keyClick(C().destinationList, Qt::Key_Delete);
        EXPECT_EQ(script->Seen().size(), 0U);
        EXPECT_EQ(Rows(C().destinationList), both);
    }
    // No: the real box asks, and the list stays.
    ClickRow(C().destinationList, 1);
    {
        auto script = Script();
        script->press(QMessageBox::No);
        QTest::keyClick(C().destinationList, Qt::Key_Delete);
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(script->Seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(script->Seen()[0].title, kTitle);
        EXPECT_EQ(script->Seen()[0].text, QStringLiteral("Přejete si \"") + both[1] +
                                              QStringLiteral("\" odebrat ze seznamu?"));
        EXPECT_EQ(Rows(C().destinationList), both);
    }
    // Yes by the real button: the row goes, and nothing is selected.
    {
        auto script = Script();
        script->press(QMessageBox::Yes);
        QWidget* remove = C().removeDestination->widget();
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_TRUE(script->AllAnswered());
        EXPECT_EQ(Rows(C().destinationList), QStringList{both[0]});
        EXPECT_TRUE(C().destinationList->selectedItems().isEmpty());
        EXPECT_FALSE(C().removeDestination->isEnabled());
        EXPECT_EQ(C().destinationBox->text(), QString());
    }
    // The last one: the list is empty, and the window says what is missing.
    ClickRow(C().destinationList, 0);
    auto script = Script();
    script->press(QMessageBox::Yes);
    QTest::keyClick(C().destinationList, Qt::Key_Delete);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_TRUE(Rows(C().destinationList).isEmpty());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Seznam cílového adresáře je prázdný!"));
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
    EXPECT_EQ(W().focusWidget(), C().destinationBox);
}

} // namespace
