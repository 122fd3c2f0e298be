// Buttons, keys and list clicks reach the commands by control index; and a
// new user sets everything up in the window and watches files move.
#include "support/window_fixture.h"

#include <QFile>
#include <QRadioButton>

namespace
{

using test_support::WindowTest;

// How long a copy run may take to show its effect.
constexpr int kPatience = 20000;

class EditingRoutingTest : public WindowTest
{
protected:
    // Real message boxes, which the tests answer through a modal script.
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRealBoxes();
    }
    static void WriteFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("drawing");
    }
};

TEST_F(EditingRoutingTest, ButtonsReachTheirCommandsAndLinksRaiseNone)
{
    StoreComplete();
    Start();
    ASSERT_TRUE(Watching());
    // The soft buttons' clicks open the matching dialogs.
    const struct {
        SoftButton* button;
        QString title;
    } dialogs[] = {
        {C().sourceBrowse, QStringLiteral("Vyberte výchozí adresář.")},
        {C().destinationBrowse, QStringLiteral("Vyberte cílový adresář.")},
        {C().backupBrowse, QStringLiteral("Zadejte adresář pro uložení souborů.")},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.button->widget()->objectName().toStdString());
        auto script = Script();
        script->Cancel();
        emit d.button->clicked();
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].title, d.title);
    }
    // A click of a link reaches no command: no box, no change.
    auto script = Script();
    const QString from = text(Engine().sourceFolder());
    for (SoftButton* link : {C().mailLink, C().webLink})
        emit link->clicked();
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(text(Engine().sourceFolder()), from);
}

TEST_F(EditingRoutingTest, DialogTitlesAndQuestionsFollowTheLanguage)
{
    StoreComplete();
    Start();
    const QString destination = text(Engine().destinationPattern(1));
    const struct {
        Language language;
        QString title;
        QString question;
    } cases[] = {
        {Language::Czech, QStringLiteral("Vyberte cílový adresář."),
         QStringLiteral("Přejete si \"%1\" odebrat ze seznamu?")},
        {Language::English, QStringLiteral("Choose the destination folder."),
         QStringLiteral("Would you like to remove \"%1\" from the list?")},
        {Language::Spanish, QStringLiteral("Escoja la carpeta destino."),
         QStringLiteral("Desea quitar \"%1\" del listado?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.language));
        C().languageSwitch(c.language)->setChecked(true);
        ASSERT_EQ(Controller().language(), c.language);
        SelectRow(C().destinationList, 0);
        auto script = Script();
        script->Cancel().press(QMessageBox::No);
        Controller().chooseDestinationFolder();
        Controller().removeSelectedDestination();
        ASSERT_EQ(script->Seen().size(), 2U);
        EXPECT_EQ(script->Seen()[0].title, c.title);
        EXPECT_EQ(script->Seen()[1].text, c.question.arg(destination));
    }
}

TEST_F(EditingRoutingTest, OnlyEnterAndDeleteAreCommandKeys)
{
    StoreComplete();
    Start();
    SelectRow(C().destinationList, 0);
    SelectRow(C().extensionList, 0);
    auto script = Script();
    // Keys whose Qt codes equal the classic codes of Enter (13) and
    // Delete (46): the period is 46 in Qt.
    for (QListWidget* list : {C().destinationList, C().extensionList})
        QTest::keyClick(list, Qt::Key_Period);
    QTest::keyClicks(C().extensionBox, QStringLiteral("."));
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(Engine().destinationCount(), 1);
    EXPECT_EQ(Engine().extensionCount(), 1);
}

TEST_F(EditingRoutingTest, ClearingASelectionInCodeRunsNoClickOfItsOwn)
{
    StoreComplete();
    Start();
    SelectRow(C().extensionList, 0);
    ASSERT_EQ(C().extensionBox->text(), QStringLiteral("dxf"));
    W().view().clearSelection(ControlId::ExtensionList);
    EXPECT_TRUE(C().extensionList->selectedItems().isEmpty());
    // The controller heard nothing: its record and the box are untouched.
    EXPECT_EQ(Controller().selectedExtensionRow(), 0);
    EXPECT_EQ(C().extensionBox->text(), QStringLiteral("dxf"));
    Controller().extensionSelected(-1);
    EXPECT_EQ(Controller().selectedExtensionRow(), -1);
    EXPECT_EQ(C().extensionBox->text(), QString());
}

TEST_F(EditingRoutingTest, ANewUserSetsEverythingUpInTheWindowAndFilesMove)
{
    Start();
    EXPECT_FALSE(Watching());
    const QString source = Folder(QStringLiteral("incoming"));
    const QString target = Folder(QStringLiteral("plotter"));
    auto script = Script();
    script->PickFolder(source);
    Controller().chooseSourceFolder();
    QTest::keyClicks(C().extensionBox, QStringLiteral("dxf"));
    QTest::keyClick(C().extensionBox, Qt::Key_Return);
    SelectRow(C().extensionList, 0);
    QTest::keyClicks(C().destinationBox, target);
    QTest::keyClick(C().destinationBox, Qt::Key_Return);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(script->Unexpected(), 0);
    // Adding a destination does not start the watcher: START does.
    EXPECT_FALSE(Watching());
    Controller().startStop();
    ASSERT_TRUE(Watching());
    ASSERT_TRUE(WaitUntilWatching());

    WriteFile(source + QStringLiteral("/part.dxf"));
    WriteFile(source + QStringLiteral("/notes.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target + QStringLiteral("/part.dxf")); },
                                kPatience));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFile::exists(source + QStringLiteral("/part.dxf")); }, kPatience));
    EXPECT_EQ(script->Unexpected(), 0) << "no failure box";
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("/notes.txt")));

    // The configuration is stored: a new start reads it back complete.
    EXPECT_EQ(OnDisk(QStringLiteral("from")), source);
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir1")), target);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension1")), QStringLiteral("dxf"));
}

TEST_F(EditingRoutingTest, AChangeWhileTheDestinationDialogIsOpenStillLeadsToACopyRun)
{
    StoreComplete();
    Start();
    ASSERT_TRUE(Watching());
    const QString source = text(Engine().sourceFolder());
    const QString target = text(Engine().destinationFolder(1));
    bool copiedWhileOpen = false;
    auto script = Script();
    script->Then([&](QWidget* modal) {
        EXPECT_TRUE(WaitUntilWatching());
        WriteFile(source + QStringLiteral("/while open.dxf"));
        // The dialog's own event loop serves the watcher and the settle
        // timers, so the run happens while it is still open.
        copiedWhileOpen = QTest::qWaitFor(
            [&] { return QFile::exists(target + QStringLiteral("/while open.dxf")); }, kPatience);
        qobject_cast<QDialog*>(modal)->reject();
    });
    Controller().chooseDestinationFolder();
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_TRUE(copiedWhileOpen);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFile::exists(source + QStringLiteral("/while open.dxf")); }, kPatience));
    EXPECT_TRUE(Watching());
}

} // namespace
