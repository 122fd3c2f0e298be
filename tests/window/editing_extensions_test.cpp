// Extension commands and the backup switch.
#include "editing_fixture.h"

#include <QCheckBox>
#include <QLabel>

namespace
{

using editing_test::EditingTest;

class ExtensionEditingTest : public EditingTest
{
};

TEST_F(ExtensionEditingTest, AddingAnExtensionStoresItAndClearsTheSelection)
{
    writeSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
    Start();
    EXPECT_FALSE(W().txtH[1]->isEnabled()); // no extensions: no destination row

    W().txtH[3]->setText(QStringLiteral("dxf"));
    EXPECT_TRUE(W().tlH[5]->isEnabled());
    auto script = Script();
    QTest::keyClick(W().txtH[3], Qt::Key_Return);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(Stored(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
    EXPECT_EQ(Rows(1), QStringList{QStringLiteral("dxf")});
    EXPECT_EQ(W().selectedRows[1], -1);
    EXPECT_EQ(W().txtH[3]->text(), QString());
    EXPECT_FALSE(W().tlH[5]->isEnabled());
    EXPECT_FALSE(W().tlH[6]->isEnabled());
    EXPECT_TRUE(W().txtH[1]->isEnabled());
    EXPECT_TRUE(W().lstH[0]->isEnabled());
    // Still no destination: watching stays off and the user is led there.
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Seznam cílového adresáře je prázdný!"));
    EXPECT_EQ(W().focusWidget(), W().txtH[1]);
}

TEST_F(ExtensionEditingTest, DuplicatesAreFoundRegardlessOfLetterCase)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    W().txtH[3]->setText(QStringLiteral("DXF"));
    auto script = Script();
    script->Press(QMessageBox::Ok);
    W().onButtonClicked(5);
    ASSERT_EQ(script->Seen().size(), 1U);
    const auto& seen = script->Seen()[0];
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QStringLiteral("Pelorix"));
    EXPECT_EQ(seen.text, QStringLiteral("Přípona v seznamu již existuje."));
    EXPECT_EQ(seen.statusText,
              QStringLiteral("Strpení prosím, kontroluji duplicitu zadané přípony."));
    EXPECT_EQ(seen.statusBorder, StatusFrame::Raised);
    EXPECT_EQ(seen.statusIcon, StatusIcon::Information);
    EXPECT_FALSE(seen.watching) << "stopped before the check";
    EXPECT_EQ(Stored(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    // Stopped for the check, and watching again afterwards.
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Pelorix"));

    // With a dot it is another extension.
    W().txtH[3]->setText(QStringLiteral(".dxf"));
    W().onButtonClicked(5);
    EXPECT_EQ(Stored(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(Stored(QStringLiteral("ListExtension2")), QStringLiteral(".dxf"));
}

TEST_F(ExtensionEditingTest, AnEmptyExtensionLeavesTheListAsItWas)
{
    StoreCompleteConfiguration();
    Start();
    W().txtH[3]->setText(QString());
    auto script = Script();
    QTest::keyClick(W().txtH[3], Qt::Key_Return);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(Rows(1), QStringList{QStringLiteral("dxf")});
    EXPECT_EQ(gEngine->extensionCount(), 1);
    // What the store holds reads back as the same list.
    W().loadExtensions();
    EXPECT_EQ(gEngine->extensionCount(), 1);
    EXPECT_EQ(gEngine->extension(1), QStringLiteral("dxf"));
    EXPECT_TRUE(Watching());
}

TEST_F(ExtensionEditingTest, ClickingAnExtensionSelectsItForRemovalAndForNewDestinations)
{
    StoreCompleteConfiguration();
    Start();
    SelectRow(1, 0);
    EXPECT_EQ(W().selectedRows[1], 0);
    EXPECT_EQ(W().txtH[3]->text(), QStringLiteral("dxf"));
    EXPECT_TRUE(W().tlH[6]->isEnabled());
    EXPECT_FALSE(W().tlH[5]->isEnabled());
    // Typing offers Add again; emptying the box takes it back.
    W().txtH[3]->setText(QStringLiteral("pdf"));
    EXPECT_TRUE(W().tlH[5]->isEnabled());
    W().txtH[3]->clear();
    EXPECT_FALSE(W().tlH[5]->isEnabled());
}

TEST_F(ExtensionEditingTest, RemovingTheLastExtensionKeepsTheDestinations)
{
    StoreCompleteConfiguration();
    Start();
    const QStringList destinations = Rows(0);
    ASSERT_EQ(destinations.size(), 1);

    // No: nothing changes, watching again.
    SelectRow(1, 0);
    {
        auto script = Script();
        script->Press(QMessageBox::No);
        QTest::keyClick(W().lstH[1], Qt::Key_Delete);
        ASSERT_EQ(script->Seen().size(), 1U);
        EXPECT_EQ(script->Seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(script->Seen()[0].text,
                  QStringLiteral("Přejete si příponu \"dxf\" odebrat ze seznamu?"));
        EXPECT_FALSE(script->Seen()[0].watching) << "stopped before the question";
        EXPECT_EQ(gEngine->extensionCount(), 1);
        EXPECT_TRUE(Watching());
    }
    SelectRow(1, 0);
    auto script = Script();
    script->Press(QMessageBox::Yes);
    W().onButtonClicked(6);
    EXPECT_TRUE(script->AllAnswered());
    EXPECT_EQ(Stored(QStringLiteral("ListCountExtension")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("ListExtension1")), QStringLiteral("dxf")); // left unread
    EXPECT_TRUE(Rows(1).isEmpty());
    EXPECT_EQ(W().selectedRows[1], -1);
    EXPECT_FALSE(W().tlH[6]->isEnabled());
    // The destination row is disabled; the destinations stay listed and stored.
    EXPECT_FALSE(W().txtH[1]->isEnabled());
    EXPECT_FALSE(W().tlH[1]->isEnabled());
    EXPECT_FALSE(W().lstH[0]->isEnabled());
    EXPECT_EQ(Rows(0), destinations);
    EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("1"));
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Seznam přípony souboru je prázdný!"));
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Error);
    EXPECT_EQ(W().focusWidget(), W().txtH[3]);
}

TEST_F(ExtensionEditingTest, DeleteWithoutASelectedExtensionDoesNothing)
{
    StoreCompleteConfiguration();
    Start();
    auto script = Script();
    QTest::keyClick(W().lstH[1], Qt::Key_Delete);
    W().onButtonClicked(6);
    EXPECT_EQ(script->Seen().size(), 0U);
    EXPECT_EQ(gEngine->extensionCount(), 1);
    EXPECT_TRUE(Watching());
}

TEST_F(ExtensionEditingTest, TheBackupSwitchShowsItsRowAndStopsWatching)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    EXPECT_FALSE(W().txtH[2]->isVisible());
    struct Step {
        Qt::CheckState state;
        const char* stored;
        bool rowVisible;
        QString status;
    };
    const Step steps[] = {
        {Qt::Checked, "1", true, QStringLiteral("Není zadán úložný adresář!")},
        {Qt::Unchecked, "0", false, QStringLiteral("Pelorix")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        if (!Watching())
            W().onButtonClicked(9);
        W().ckH->click(); // as the user does
        EXPECT_EQ(W().ckH->checkState(), step.state);
        EXPECT_EQ(Stored(QStringLiteral("backupenable")), QLatin1String(step.stored));
        EXPECT_EQ(gEngine->backupSwitch(), step.state == Qt::Checked ? 1 : 0);
        EXPECT_EQ(W().lblH[1]->isVisible(), step.rowVisible);
        EXPECT_EQ(W().txtH[2]->isVisible(), step.rowVisible);
        EXPECT_EQ(W().tlH[4]->widget()->isVisible(), step.rowVisible);
        // Watching stops and is not started again, even when complete.
        EXPECT_FALSE(Watching());
        EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("START"));
        EXPECT_EQ(W().statusBar->text(), step.status);
    }
}

} // namespace
