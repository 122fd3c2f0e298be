// Extension commands and the backup switch.
#include "support/window_fixture.h"

#include "shell/list_persistence.h"

#include <QCheckBox>
#include <QLabel>

namespace
{

using test_support::WindowTest;

// Drives the extension list and the backup check box of a real main window, and compares the
// stored settings, the engine's list and the widgets after each command. Every test fills the
// settings store before it calls Start, then acts through keys, clicks or direct controller calls.
// Message boxes are real and modal, so a test that expects one must queue its answer in a script
// before the command that opens it. A script without a queued answer serves to show that no box
// opened.
class ExtensionEditingTest : public WindowTest
{
protected:
    // Real message boxes, which the tests answer through a modal script.
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRealBoxes();
    }
};

TEST_F(ExtensionEditingTest, AddingAnExtensionStoresItAndClearsTheSelection)
{
    // Only the source folder is stored, so both lists start empty. Once the extension is added,
    // the destination list is the one thing still missing, which the final status text and focus
    // rely on.
    writeSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
    Start();
    EXPECT_FALSE(C().destinationBox->isEnabled()); // no extensions: no destination row

    Type(C().extensionBox, QStringLiteral("dxf"));
    EXPECT_TRUE(C().addExtension->isEnabled());
    auto script = Script();
    QTest::keyClick(C().extensionBox, Qt::Key_Return);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    // Stored entries count from 1 while list rows count from 0: row 0 is ListExtension1, and a
    // selected row of -1 means none.
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
    EXPECT_EQ(Rows(C().extensionList), QStringList{QStringLiteral("dxf")});
    EXPECT_EQ(Controller().selectedExtensionRow(), -1);
    EXPECT_EQ(C().extensionBox->text(), QString());
    EXPECT_FALSE(C().addExtension->isEnabled());
    EXPECT_FALSE(C().removeExtension->isEnabled());
    EXPECT_TRUE(C().destinationBox->isEnabled());
    EXPECT_TRUE(C().destinationList->isEnabled());
    // Still no destination: watching stays off and the user is led there.
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Seznam cílového adresáře je prázdný!"));
    EXPECT_EQ(W().focusWidget(), C().destinationBox);
}

TEST_F(ExtensionEditingTest, DuplicatesAreFoundRegardlessOfLetterCase)
{
    StoreComplete();
    Start();
    ASSERT_TRUE(Watching());
    Type(C().extensionBox, QStringLiteral("DXF"));
    auto script = Script();
    // The box blocks inside addTypedExtension until it is answered, so the press has to be queued
    // before the call.
    script->press(QMessageBox::Ok);
    Controller().addTypedExtension();
    ASSERT_EQ(script->Seen().size(), 1U);
    const auto& seen = script->Seen()[0];
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QStringLiteral("Pelorix"));
    EXPECT_EQ(seen.text, QStringLiteral("Přípona v seznamu již existuje."));
    // The script took these values while the box was open. By the time the call returns, the
    // status bar is back to the plain title, so reading it afterwards would miss the progress
    // text.
    EXPECT_EQ(seen.statusText,
              QStringLiteral("Strpení prosím, kontroluji duplicitu zadané přípony."));
    EXPECT_EQ(seen.statusBorder, StatusFrame::Raised);
    EXPECT_EQ(seen.statusIcon, StatusIcon::Information);
    EXPECT_FALSE(seen.watching) << "stopped before the check";
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    // Stopped for the check, and watching again afterwards.
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));

    // With a dot it is another extension.
    Type(C().extensionBox, QStringLiteral(".dxf"));
    // The whole text is compared, so ".dxf" does not match "dxf". The count goes from 1 to 2 and
    // the new entry lands in ListExtension2.
    Controller().addTypedExtension();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension2")), QStringLiteral(".dxf"));
}

TEST_F(ExtensionEditingTest, AnEmptyExtensionLeavesTheListAsItWas)
{
    StoreComplete();
    Start();
    Type(C().extensionBox, QString());
    auto script = Script();
    QTest::keyClick(C().extensionBox, Qt::Key_Return);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(Rows(C().extensionList), QStringList{QStringLiteral("dxf")});
    EXPECT_EQ(Engine().extensionCount(), 1);
    // What the store holds reads back as the same list.
    loadExtensions(IniSettingsStore(), Engine());
    // The engine already held one extension before this reload, so a count of 1 also shows that
    // loading replaces the list instead of appending to it.
    EXPECT_EQ(Engine().extensionCount(), 1);
    EXPECT_EQ(text(Engine().extension(1)), QStringLiteral("dxf"));
    EXPECT_TRUE(Watching());
}

TEST_F(ExtensionEditingTest, ClickingAnExtensionSelectsItForRemovalAndForNewDestinations)
{
    StoreComplete();
    Start();
    SelectRow(C().extensionList, 0);
    EXPECT_EQ(Controller().selectedExtensionRow(), 0);
    EXPECT_EQ(C().extensionBox->text(), QStringLiteral("dxf"));
    EXPECT_TRUE(C().removeExtension->isEnabled());
    // The box now holds the text of a row that is already listed, so only Remove is offered until
    // the text is edited.
    EXPECT_FALSE(C().addExtension->isEnabled());
    // Typing offers Add again; emptying the box takes it back.
    Type(C().extensionBox, QStringLiteral("pdf"));
    EXPECT_TRUE(C().addExtension->isEnabled());
    Type(C().extensionBox, QString());
    EXPECT_FALSE(C().addExtension->isEnabled());
}

TEST_F(ExtensionEditingTest, RemovingTheLastExtensionKeepsTheDestinations)
{
    StoreComplete();
    Start();
    const QStringList destinations = Rows(C().destinationList);
    ASSERT_EQ(destinations.size(), 1);

    // No: nothing changes, watching again.
    SelectRow(C().extensionList, 0);
    {
        // The inner scope ends this script before the next one is created, so the No and the Yes
        // belong to separate records.
        auto script = Script();
        script->press(QMessageBox::No);
        QTest::keyClick(C().extensionList, Qt::Key_Delete);
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(script->Seen()[0].text,
                  QStringLiteral("Přejete si příponu \"dxf\" odebrat ze seznamu?"));
        EXPECT_FALSE(script->Seen()[0].watching) << "stopped before the question";
        EXPECT_EQ(Engine().extensionCount(), 1);
        EXPECT_TRUE(Watching());
    }
    // Selected afresh, so the second removal does not depend on what answering No left selected.
    SelectRow(C().extensionList, 0);
    auto script = Script();
    script->press(QMessageBox::Yes);
    Controller().removeSelectedExtension();
    EXPECT_TRUE(script->AllAnswered());
    // Removal lowers the count from 1 to 0 but does not erase the entry's key. Anything reading
    // the list must go by the count, not by which keys exist.
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("0"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf")); // left unread
    EXPECT_TRUE(Rows(C().extensionList).isEmpty());
    EXPECT_EQ(Controller().selectedExtensionRow(), -1);
    EXPECT_FALSE(C().removeExtension->isEnabled());
    // The destination row is disabled; the destinations stay listed and stored.
    EXPECT_FALSE(C().destinationBox->isEnabled());
    EXPECT_FALSE(C().destinationBrowse->isEnabled());
    EXPECT_FALSE(C().destinationList->isEnabled());
    EXPECT_EQ(Rows(C().destinationList), destinations);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("1"));
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Seznam přípony souboru je prázdný!"));
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
    EXPECT_EQ(W().focusWidget(), C().extensionBox);
}

TEST_F(ExtensionEditingTest, DeleteWithoutASelectedExtensionDoesNothing)
{
    StoreComplete();
    Start();
    auto script = Script();
    // Both routes are tried, the key and the direct call, because neither may open the question
    // box when no row is selected.
    QTest::keyClick(C().extensionList, Qt::Key_Delete);
    Controller().removeSelectedExtension();
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(Engine().extensionCount(), 1);
    EXPECT_TRUE(Watching());
}

// What the switch stores and that it stops the watcher are the
// controller's (tests/core); here real clicks tick and clear the real check
// box, and the backup row, START/STOP and the status bar show it.
TEST_F(ExtensionEditingTest, ClickingTheBackupSwitchTicksItAndShowsOrHidesTheBackupRow)
{
    StoreComplete();
    Start();
    ASSERT_EQ(C().backupSwitch->checkState(), Qt::Unchecked);
    EXPECT_FALSE(C().backupBox->isVisible());
    struct Step {
        Qt::CheckState state;
        bool rowVisible;
        QString status;
    };
    // The order matters: each click toggles the box from the state the previous step left,
    // starting from unchecked. Ticking it without a backup folder makes the configuration
    // incomplete, and clearing it makes it complete again.
    const Step steps[] = {
        {Qt::Checked, true, QStringLiteral("Není zadán úložný adresář!")},
        {Qt::Unchecked, false, QStringLiteral("Pelorix")},
    };
    // On the box's indicator, at its left end.
    const QPoint indicator(6, C().backupSwitch->height() / 2);
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.state));
        // The position is given because a click without one goes to the widget's centre, which can
        // lie outside the part of a check box that reacts.
        QTest::mouseClick(C().backupSwitch, Qt::LeftButton, {}, indicator);
        EXPECT_EQ(C().backupSwitch->checkState(), step.state);
        EXPECT_EQ(C().backupLabel->isVisible(), step.rowVisible);
        EXPECT_EQ(C().backupBox->isVisible(), step.rowVisible);
        EXPECT_EQ(C().backupBrowse->widget()->isVisible(), step.rowVisible);
        // START is expected in both steps: clearing the switch completes the configuration again,
        // yet watching does not resume by itself.
        EXPECT_EQ(C().startStop->caption(), QStringLiteral("START"));
        EXPECT_EQ(W().statusBar().text(), step.status);
    }
}

} // namespace
