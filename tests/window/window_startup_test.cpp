// The visible start-up of the main window: what a first start, a complete
// configuration and an incomplete one show, and how the lists are filled.

#include "support/window_fixture.h"

#include "window/run_indicator.h"

#include "shell/window_placement.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace window_test
{
namespace
{

using StartupTest = WindowTest;

const char* const kCzechCaptions[] = {"Výchozí adresář", "Úložný adresář", "Cílový adresář",
                                      "Přípona"};

TEST_F(StartupTest, FirstStartWithAnEmptyStore)
{
    MainWindow& w = Start();
    // Placement: left 0, top 0, 12000 x 2835 twips.
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(w.size() + kWindowFrameAllowance, QSize(800, 189));
    EXPECT_TRUE(w.isVisible());
    // Czech captions, no visible switch selected.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.lblH[i]->text(), QString::fromUtf8(kCzechCaptions[i]));
    EXPECT_EQ(w.ckH->text(), QStringLiteral("Zálohovat soubory"));
    EXPECT_EQ(w.tlKonec->caption(), QStringLiteral("Zavřít"));
    EXPECT_EQ(w.Language, 0);
    EXPECT_TRUE(w.optH[0]->isChecked());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(w.optH[i]->isChecked()) << i;
    // The check box is clear and its value written; the language is not.
    EXPECT_EQ(w.ckH->checkState(), Qt::Unchecked);
    EXPECT_EQ(Stored(QStringLiteral("backupenable")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("language")), kAbsent);
    // The configuration state, with the error icon.
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Error);
    EXPECT_EQ(w.statusBar->frame(), StatusFrame::Sunken);
    // START, red, nothing watched.
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_FALSE(w.tlH[9]->font().bold());
    EXPECT_EQ(w.shH->fillColor(), QColor(255, 0, 0));
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(Boxes().empty());
    // The backup row is hidden while the backup is off.
    EXPECT_TRUE(w.txtH[2]->isHidden());
    EXPECT_TRUE(w.lblH[1]->isHidden());
    EXPECT_TRUE(w.tlH[4]->widget()->isHidden());
}

TEST_F(StartupTest, CompleteConfigurationWatchesAtOnceAndCopies)
{
    StoreCompleteConfiguration();
    MainWindow& w = Start();
    EXPECT_TRUE(Watching());
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("STOP"));
    EXPECT_TRUE(w.tlH[9]->font().bold());
    EXPECT_EQ(w.tlH[9]->foreColor(), 0x000000FFu); // red
    EXPECT_EQ(w.shH->fillColor(), QColor(0, 255, 0));
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Window);
    EXPECT_EQ(w.txtH[0]->text(), Folder(QStringLiteral("src")));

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
            noticed = noticed || w.tmrH[0]->isActive() || w.tmrH[1]->isActive();
            if (!noticed && sinceNudge.elapsed() > 500) {
                QFile nudge(source + QStringLiteral("/nudge%1.txt").arg(++nudges));
                (void)nudge.open(QIODevice::WriteOnly);
                sinceNudge.restart();
            }
            return QFile::exists(copied) && !arriving.exists();
        },
        20000));
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Pelorix"));
}

TEST_F(StartupTest, EmptyExtensionListPutsTheFocusIntoTheExtensionBox)
{
    writeSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
    MainWindow& w = Start();
    EXPECT_FALSE(Watching());
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Seznam přípony souboru je prázdný!"));
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Error);
    EXPECT_EQ(w.focusWidget(), w.txtH[3]);
    // Without extensions the destination row is closed.
    EXPECT_FALSE(w.txtH[1]->isEnabled());
    EXPECT_TRUE(w.txtH[1]->text().isEmpty());
    EXPECT_FALSE(w.tlH[1]->isEnabled());
    EXPECT_FALSE(w.lstH[0]->isEnabled());
}

TEST_F(StartupTest, StoredLanguageIsSelectedAndStoredAgain)
{
    writeSetting(QStringLiteral("language"), QStringLiteral("3"));
    MainWindow& w = Start();
    EXPECT_EQ(w.Language, 3);
    EXPECT_TRUE(w.optH[3]->isChecked());
    EXPECT_FALSE(w.optH[0]->isChecked());
    EXPECT_EQ(w.lblH[0]->text(), QStringLiteral("Carpeta origen"));
    EXPECT_EQ(w.tlKonec->caption(), QStringLiteral("Cerrar"));
    EXPECT_EQ(Stored(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("No está indicada la carpeta origen!"));
}

TEST_F(StartupTest, HiddenStartWithoutSourceShowsTheErrorBoxThenTheWindow)
{
    bHidden = true;
    bMessages = false;
    MainWindow& w = Start();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(Boxes()[0].text,
              QStringLiteral("Chybí informace potřebné pro spuštění! Výchozí, úložný nebo cílový "
                             "adresář nebo přípony souboru."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(Watching());
    // A hidden run shows no configuration state.
    EXPECT_TRUE(w.statusBar->text().isEmpty());
}

TEST_F(StartupTest, HiddenStartErrorBoxIsARealErrorBox)
{
    bHidden = true;
    bMessages = false;
    RealBox seen;
    AnswerNextRealBox(QMessageBox::Ok, seen);
    MainWindow& w = Start();
    EXPECT_EQ(seen.title, QStringLiteral("Pelorix"));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Chybí informace")));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_TRUE(w.isVisible());
}

// Rows carry the 1-based engine position; rows stand in engine order; the
// destination row opens once there are extensions.
TEST_F(StartupTest, ListsAreFilledWithEnginePositions)
{
    StoreCompleteConfiguration();
    writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("3"));
    writeSetting(QStringLiteral("ListExtension2"), QStringLiteral("pdf"));
    writeSetting(QStringLiteral("ListExtension3"), QStringLiteral("dwg"));
    writeSetting(QStringLiteral("ListCountDir"), QStringLiteral("2"));
    writeSetting(QStringLiteral("ListDir2"), Folder(QStringLiteral("plots")));
    writeSetting(QStringLiteral("ListDirExtension2"), QStringLiteral("pdf"));
    MainWindow& w = Start();

    const QStringList extensions = {"dxf", "pdf", "dwg"};
    ASSERT_EQ(w.lstH[1]->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(w.lstH[1]->item(row)->text(), extensions[row]);
        EXPECT_EQ(w.lstH[1]->item(row)->data(Qt::UserRole).toInt(), row + 1);
    }
    ASSERT_EQ(w.lstH[0]->count(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(w.lstH[0]->item(row)->text(), gEngine->destinationPattern(row + 1));
        EXPECT_EQ(w.lstH[0]->item(row)->data(Qt::UserRole).toInt(), row + 1);
    }
    EXPECT_TRUE(w.txtH[1]->isEnabled());
    EXPECT_TRUE(w.tlH[1]->isEnabled());
    EXPECT_TRUE(w.lstH[0]->isEnabled());

    // Emptying the engine's extensions and refilling closes the row again;
    // the destination list keeps showing its rows.
    w.txtH[1]->setText(QStringLiteral("typed"));
    gEngine->clearExtensions();
    w.fillExtensions();
    EXPECT_EQ(w.lstH[1]->count(), 0);
    EXPECT_FALSE(w.txtH[1]->isEnabled());
    EXPECT_TRUE(w.txtH[1]->text().isEmpty());
    EXPECT_FALSE(w.tlH[1]->isEnabled());
    EXPECT_FALSE(w.lstH[0]->isEnabled());
    EXPECT_EQ(w.lstH[0]->count(), 2);
}

} // namespace
} // namespace window_test
