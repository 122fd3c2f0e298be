// The visible start-up of the main window: what a first start, a complete
// configuration and an incomplete one show, and how the lists are filled.

#include "support/window_fixture.h"

#include "window/qt/run_indicator.h"

#include "window/qt/window_placement.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace test_support
{
namespace
{

using StartupTest = WindowTest;

// What a start shows is the controller's, tested in tests/core; these check
// that the real widgets show it.
TEST_F(StartupTest, AFirstStartShowsCzechCaptionsTheDefaultPlacementAndTheRedIndicator)
{
    MainWindow& w = Start();
    // Placement: left 0, top 0, 12000 x 2835 twips.
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(w.size() + kWindowFrameAllowance, QSize(800, 189));
    EXPECT_TRUE(w.isVisible());
    // Czech captions, no visible switch selected.
    EXPECT_EQ(w.controls().sourceLabel->text(), QStringLiteral("Výchozí adresář"));
    EXPECT_EQ(w.controls().backupLabel->text(), QStringLiteral("Úložný adresář"));
    EXPECT_EQ(w.controls().destinationLabel->text(), QStringLiteral("Cílový adresář"));
    EXPECT_EQ(w.controls().extensionLabel->text(), QStringLiteral("Přípona"));
    EXPECT_EQ(w.controls().backupSwitch->text(), QStringLiteral("Zálohovat soubory"));
    EXPECT_EQ(w.controls().close->caption(), QStringLiteral("Zavřít"));
    EXPECT_TRUE(w.controls().noLanguageSwitch->isChecked());
    for (QRadioButton* languageSwitch :
         {w.controls().czechSwitch, w.controls().englishSwitch, w.controls().spanishSwitch}) {
        SCOPED_TRACE(languageSwitch->text().toStdString());
        EXPECT_FALSE(languageSwitch->isChecked());
    }
    // The check box is clear.
    EXPECT_EQ(w.controls().backupSwitch->checkState(), Qt::Unchecked);
    // The configuration state, with the error icon.
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
    EXPECT_EQ(w.statusBar().frame(), StatusFrame::Sunken);
    // START, red, nothing watched.
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    EXPECT_FALSE(w.controls().startStop->font().bold());
    EXPECT_EQ(w.controls().runIndicator->fillColor(), QColor(255, 0, 0));
    EXPECT_FALSE(Watching());
    // The backup row is hidden while the backup is off.
    EXPECT_TRUE(w.controls().backupBox->isHidden());
    EXPECT_TRUE(w.controls().backupLabel->isHidden());
    EXPECT_TRUE(w.controls().backupBrowse->widget()->isHidden());
}

TEST_F(StartupTest, CompleteConfigurationWatchesAtOnceAndCopies)
{
    StoreComplete();
    MainWindow& w = Start();
    EXPECT_TRUE(Watching());
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("STOP"));
    EXPECT_TRUE(w.controls().startStop->font().bold());
    EXPECT_EQ(w.controls().startStop->foreColor(), 0x000000FFu); // red
    EXPECT_EQ(w.controls().runIndicator->fillColor(), QColor(0, 255, 0));
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Window);
    EXPECT_EQ(w.controls().sourceBox->text(), Folder(QStringLiteral("src")));

    // A file arriving in the source folder is moved without any user action.
    // The watcher opens its notification on its first tick, so a change
    // made before then is not seen: another file is written now and then
    // until the window has noticed a change.
    const QString source = Folder(QStringLiteral("src"));
    QFile arriving(source + QStringLiteral("/part.dxf"));
    ASSERT_TRUE(arriving.open(QIODevice::WriteOnly));
    arriving.write("drawing");
    arriving.close();
    const QString copied = Folder(QStringLiteral("out")) + QStringLiteral("/part.dxf");
    QElapsedTimer sinceNudge;
    sinceNudge.start();
    int nudges = 0;
    bool noticed = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            noticed =
                noticed || Settle().settleTimer().isActive() || Settle().confirmTimer().isActive();
            if (!noticed && sinceNudge.elapsed() > 500) {
                QFile nudge(source + QStringLiteral("/nudge%1.txt").arg(++nudges));
                (void)nudge.open(QIODevice::WriteOnly);
                sinceNudge.restart();
            }
            return QFile::exists(copied) && !arriving.exists();
        },
        20000));
    EXPECT_TRUE(WaitUntilRunReported());
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
}

TEST_F(StartupTest, EmptyExtensionListPutsTheFocusIntoTheExtensionBox)
{
    writeSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
    MainWindow& w = Start();
    EXPECT_FALSE(Watching());
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Seznam přípony souboru je prázdný!"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
    EXPECT_EQ(w.focusWidget(), w.controls().extensionBox);
    // Without extensions the destination row is closed.
    EXPECT_FALSE(w.controls().destinationBox->isEnabled());
    EXPECT_TRUE(w.controls().destinationBox->text().isEmpty());
    EXPECT_FALSE(w.controls().destinationBrowse->isEnabled());
    EXPECT_FALSE(w.controls().destinationList->isEnabled());
}

TEST_F(StartupTest, AStoredLanguageShowsItsSwitchCheckedAndItsCaptions)
{
    writeSetting(QStringLiteral("language"), QStringLiteral("3"));
    MainWindow& w = Start();
    EXPECT_TRUE(w.controls().spanishSwitch->isChecked());
    EXPECT_FALSE(w.controls().noLanguageSwitch->isChecked());
    EXPECT_EQ(w.controls().sourceLabel->text(), QStringLiteral("Carpeta origen"));
    EXPECT_EQ(w.controls().close->caption(), QStringLiteral("Cerrar"));
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("No está indicada la carpeta origen!"));
}

TEST_F(StartupTest, HiddenStartWithoutSourceShowsTheErrorBoxThenTheWindow)
{
    RunHidden(false);
    MainWindow& w = Start();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(Boxes()[0].text,
              QStringLiteral("Chybí informace potřebné pro spuštění! Výchozí, úložný nebo cílový "
                             "adresář nebo přípony souboru."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(Watching());
    // A hidden run shows no configuration state.
    EXPECT_TRUE(w.statusBar().text().isEmpty());
}

TEST_F(StartupTest, HiddenStartErrorBoxIsARealErrorBox)
{
    RunHidden(false);
    RealBox seen;
    AnswerNextRealBox(QMessageBox::Ok, seen);
    MainWindow& w = Start();
    EXPECT_EQ(seen.title, QStringLiteral("Pelorix"));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Chybí informace")));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_TRUE(w.isVisible());
}

// The list items show the rows in engine order and carry the 1-based
// engine position; the destination row's widgets open once there are
// extensions.
TEST_F(StartupTest, ListItemsShowTheRowsAndCarryTheirEnginePositions)
{
    StoreComplete();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("3"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    writeSetting(QStringLiteral("ListExtension3"), QStringLiteral("dwg"));
    writeSetting(QStringLiteral("ListCountDir"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListDir2"), Folder(QStringLiteral("plots")));
    writeSetting(QStringLiteral("ListDirExtension2"), QStringLiteral("pdf"));
    MainWindow& w = Start();

    const QStringList extensions = {"dxf", "pdf", "dwg"};
    ASSERT_EQ(w.controls().extensionList->count(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(w.controls().extensionList->item(row)->text(), extensions[row]);
        EXPECT_EQ(w.controls().extensionList->item(row)->data(Qt::UserRole).toInt(), row + 1);
    }
    ASSERT_EQ(w.controls().destinationList->count(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(w.controls().destinationList->item(row)->text(),
                  text(Engine().destinationPattern(row + 1)));
        EXPECT_EQ(w.controls().destinationList->item(row)->data(Qt::UserRole).toInt(), row + 1);
    }
    EXPECT_TRUE(w.controls().destinationBox->isEnabled());
    EXPECT_TRUE(w.controls().destinationBrowse->isEnabled());
    EXPECT_TRUE(w.controls().destinationList->isEnabled());

    // Removing every extension closes the row again; the destination list
    // keeps showing its rows.
    Type(w.controls().destinationBox, QStringLiteral("typed"));
    for (int left = 3; left > 0; --left) {
        SelectRow(w.controls().extensionList, 0);
        QTest::keyClick(w.controls().extensionList, Qt::Key_Delete); // answered Yes
    }
    EXPECT_EQ(w.controls().extensionList->count(), 0);
    EXPECT_FALSE(w.controls().destinationBox->isEnabled());
    EXPECT_TRUE(w.controls().destinationBox->text().isEmpty());
    EXPECT_FALSE(w.controls().destinationBrowse->isEnabled());
    EXPECT_FALSE(w.controls().destinationList->isEnabled());
    EXPECT_EQ(w.controls().destinationList->count(), 2);
}

} // namespace
} // namespace test_support
