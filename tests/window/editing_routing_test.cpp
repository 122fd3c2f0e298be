// Buttons, keys and list clicks reach the commands by control index; and a
// new user sets everything up in the window and watches files move.
#include "editing_fixture.h"

#include <QFile>
#include <QRadioButton>

namespace
{

using editing_test::EditingTest;

// How long a copy run may take to show its effect.
constexpr int kPatience = 20000;

class EditingRoutingTest : public EditingTest
{
protected:
    static void WriteFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("drawing");
    }
};

TEST_F(EditingRoutingTest, ButtonsReachTheirCommandsAndOtherIndexesDoNothing)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    // The soft buttons' clicks open the matching dialogs.
    const struct {
        int button;
        QString title;
    } dialogs[] = {
        {0, QStringLiteral("Vyberte výchozí adresář.")},
        {1, QStringLiteral("Vyberte cílový adresář.")},
        {4, QStringLiteral("Zadejte adresář pro uložení souborů.")},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.button);
        auto script = Script();
        script->Cancel();
        emit W().tlH[d.button]->clicked();
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].title, d.title);
    }
    // Links and unknown indexes: no box, no change.
    auto script = Script();
    const QString from = gEngine->sourceFolder();
    for (const int index : {7, 8, -1, 10, 100})
        W().onButtonClicked(index);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(gEngine->sourceFolder(), from);
}

TEST_F(EditingRoutingTest, DialogTitlesAndQuestionsFollowTheLanguage)
{
    StoreCompleteConfiguration();
    Start();
    const QString destination = gEngine->destinationPattern(1);
    const struct {
        int language;
        QString title;
        QString question;
    } cases[] = {
        {1, QStringLiteral("Vyberte cílový adresář."),
         QStringLiteral("Přejete si \"%1\" odebrat ze seznamu?")},
        {2, QStringLiteral("Choose the destination folder."),
         QStringLiteral("Would you like to remove \"%1\" from the list?")},
        {3, QStringLiteral("Escoja la carpeta destino."),
         QStringLiteral("Desea quitar \"%1\" del listado?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        W().optH[c.language]->setChecked(true);
        ASSERT_EQ(W().Language, c.language);
        SelectRow(0, 0);
        auto script = Script();
        script->Cancel().Press(QMessageBox::No);
        W().onButtonClicked(1);
        W().onButtonClicked(3);
        ASSERT_EQ(script->Seen().size(), 2U);
        EXPECT_EQ(script->Seen()[0].title, c.title);
        EXPECT_EQ(script->Seen()[1].text, c.question.arg(destination));
    }
}

TEST_F(EditingRoutingTest, OnlyEnterAndDeleteAreCommandKeys)
{
    StoreCompleteConfiguration();
    Start();
    SelectRow(0, 0);
    SelectRow(1, 0);
    auto script = Script();
    // Keys whose Qt codes equal the classic codes of Enter (13) and
    // Delete (46): the period is 46 in Qt.
    for (QListWidget* list : W().lstH)
        QTest::keyClick(list, Qt::Key_Period);
    QTest::keyClicks(W().txtH[3], QStringLiteral("."));
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(gEngine->destinationCount(), 1);
    EXPECT_EQ(gEngine->extensionCount(), 1);
}

TEST_F(EditingRoutingTest, ClearingASelectionInCodeRunsNoClickOfItsOwn)
{
    StoreCompleteConfiguration();
    Start();
    SelectRow(1, 0);
    ASSERT_EQ(W().txtH[3]->text(), QStringLiteral("dxf"));
    W().clearListSelection(1);
    EXPECT_TRUE(W().lstH[1]->selectedItems().isEmpty());
    // The click handler did not run: its record and the box are untouched.
    EXPECT_EQ(W().selectedRows[1], 0);
    EXPECT_EQ(W().txtH[3]->text(), QStringLiteral("dxf"));
    W().onListClicked(1);
    EXPECT_EQ(W().selectedRows[1], -1);
    EXPECT_EQ(W().txtH[3]->text(), QString());
}

TEST_F(EditingRoutingTest, ANewUserSetsEverythingUpInTheWindowAndFilesMove)
{
    Start();
    EXPECT_FALSE(Watching());
    const QString source = Folder(QStringLiteral("incoming"));
    const QString target = Folder(QStringLiteral("plotter"));
    auto script = Script();
    script->PickFolder(source);
    W().onButtonClicked(0);
    QTest::keyClicks(W().txtH[3], QStringLiteral("dxf"));
    QTest::keyClick(W().txtH[3], Qt::Key_Return);
    SelectRow(1, 0);
    QTest::keyClicks(W().txtH[1], target);
    QTest::keyClick(W().txtH[1], Qt::Key_Return);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(script->Unexpected(), 0);
    // Adding a destination does not start the watcher: START does.
    EXPECT_FALSE(Watching());
    W().onButtonClicked(9);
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
    EXPECT_EQ(Stored(QStringLiteral("from")), source);
    EXPECT_EQ(Stored(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
    EXPECT_EQ(Stored(QStringLiteral("ListDir1")), target);
    EXPECT_EQ(Stored(QStringLiteral("ListDirExtension1")), QStringLiteral("dxf"));
}

TEST_F(EditingRoutingTest, AChangeWhileTheDestinationDialogIsOpenStillLeadsToACopyRun)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    const QString source = gEngine->sourceFolder();
    const QString target = gEngine->destinationFolder(1);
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
    W().onButtonClicked(1);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_TRUE(copiedWhileOpen);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFile::exists(source + QStringLiteral("/while open.dxf")); }, kPatience));
    EXPECT_TRUE(Watching());
}

} // namespace
