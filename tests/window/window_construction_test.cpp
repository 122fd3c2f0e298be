// The main window as constructed: every control of the control table in
// its place and state, the soft buttons restored from the window's stored
// instances, the window's own look, and the texts table.

#include "support/window_fixture.h"

#include "window/control_table.h"
#include "window/run_indicator.h"
#include "window/stored_instances.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include "shell/window_placement.h"
#include <set>

namespace window_test
{
namespace
{

using ConstructionTest = WindowTest;

QWidget* WidgetOf(MainWindow& w, const ControlRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    const int i = row.index;
    if (name == QLatin1String("shH"))
        return w.shH;
    if (name == QLatin1String("lblH"))
        return w.lblH[i];
    if (name == QLatin1String("txtH"))
        return w.txtH[i];
    if (name == QLatin1String("tlH"))
        return w.tlH[i]->widget();
    if (name == QLatin1String("tlKonec"))
        return w.tlKonec->widget();
    if (name == QLatin1String("ckH"))
        return w.ckH;
    if (name == QLatin1String("optH"))
        return w.optH[i];
    if (name == QLatin1String("lstH"))
        return w.lstH[i];
    return nullptr;
}

TEST_F(ConstructionTest, EveryControlOfTheTableStandsInItsPlaceAndState)
{
    MainWindow& w = Construct();
    // One row per control: 1 indicator, 4 labels, 4 text boxes, 11 soft
    // buttons, 1 check box, 4 switches, 2 lists.
    EXPECT_EQ(controlTable().size(), 27u);
    for (const ControlRow& row : controlTable()) {
        SCOPED_TRACE(std::string(row.name) + "(" + std::to_string(row.index) + ")");
        QWidget* widget = WidgetOf(w, row);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &w);
        EXPECT_EQ(widget->geometry(),
                  QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15));
        EXPECT_EQ(widget->isEnabled(), row.enabled);
        EXPECT_EQ(!widget->isHidden(), row.visible);
    }
}

TEST_F(ConstructionTest, ControlsStartWithTheirDesignCaptionsAndValues)
{
    MainWindow& w = Construct();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.lblH[i]->text().isEmpty());
        EXPECT_TRUE(w.lblH[i]->alignment() & Qt::AlignRight);
        EXPECT_FALSE(w.lblH[i]->autoFillBackground()); // transparent
        EXPECT_TRUE(w.txtH[i]->text().isEmpty());
    }
    EXPECT_EQ(w.ckH->text(), QStringLiteral("Zálohovat soubory"));
    EXPECT_EQ(w.ckH->checkState(), Qt::PartiallyChecked);
    const char* switches[] = {"Option3", "CZ", "EN", "ES"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.optH[i]->text(), QString::fromLatin1(switches[i]));
        EXPECT_EQ(w.optH[i]->isChecked(), i == 0);
    }
    for (QListWidget* list : w.lstH) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_FALSE(list->isSortingEnabled());
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(192, 255, 192));
    }
    EXPECT_EQ(w.shH->fillColor(), QColor(255, 0, 0));
    const std::pair<int, const char*> captions[] = {
        {0, "..."}, {1, "..."}, {4, "..."},    {2, "P"},   {3, "O"},
        {5, "P"},   {6, "O"},   {7, "E-mail"}, {8, "www"}, {9, "-"}};
    for (const auto& [index, caption] : captions)
        EXPECT_EQ(w.tlH[index]->caption(), QString::fromLatin1(caption)) << index;
    EXPECT_EQ(w.tlKonec->caption(), QStringLiteral("Zavřít"));
}

TEST_F(ConstructionTest, WindowHasItsCaptionIconAndNoMaximise)
{
    MainWindow& w = Construct();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QOLM"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    const QIcon icon = w.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_FALSE(icon.pixmap(size, size).isNull()) << size;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
}

TEST_F(ConstructionTest, ShownWindowCannotBeResizedByTheUser)
{
    MainWindow& w = Start();
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_EQ(w.maximumSize(), w.size());
    // The stored default placement: 12000 x 2835 twips.
    EXPECT_EQ(w.size() + kWindowFrameAllowance, QSize(800, 189));
}

// resizing lays the status bar out along the window's foot.
TEST_F(ConstructionTest, StatusBarFollowsTheWindowsFoot)
{
    MainWindow& w = Start();
    for (const QSize size : {QSize(800, 189), QSize(900, 240)}) {
        w.setFixedSize(size);
        ASSERT_NE(w.statusBar->widget(), nullptr);
        EXPECT_EQ(w.statusBar->widget()->geometry(),
                  QRect(2, size.height() - 22, size.width() - 4, 20));
    }
}

// Once it holds a value, the backup switch only toggles: the grayed state
// is the start's alone.
TEST_F(ConstructionTest, BackupSwitchLeavesItsGrayedStateForGood)
{
    MainWindow& w = Start();
    ASSERT_EQ(w.ckH->checkState(), Qt::Unchecked);
    w.ckH->click();
    EXPECT_EQ(w.ckH->checkState(), Qt::Checked);
    w.ckH->click();
    EXPECT_EQ(w.ckH->checkState(), Qt::Unchecked);
}

TEST_F(ConstructionTest, TimersAreOffWithTheirIntervals)
{
    MainWindow& w = Construct();
    EXPECT_EQ(w.tmrH[0]->interval(), 750);
    EXPECT_EQ(w.tmrH[1]->interval(), 500);
    for (QTimer* timer : w.tmrH) {
        EXPECT_FALSE(timer->isActive());
        EXPECT_FALSE(timer->isSingleShot());
    }
}

// Each stored instance holds the nineteen keys in lower case and loads
// into a soft button without error.
TEST_F(ConstructionTest, EveryStoredSoftButtonInstanceLoads)
{
    const QStringList keys = {"fod", "foc", "sep", "sef", "sem", "dem", "deb", "e",   "bc", "fc",
                              "mc",  "dc",  "f",   "c",   "mp",  "mi",  "tf",  "sfl", "ht"};
    int buttons = 0;
    for (const ControlRow& row : controlTable()) {
        if (row.kind != ControlKind::SoftButton)
            continue;
        SCOPED_TRACE(std::string(row.name) + "(" + std::to_string(row.index) + ")");
        ++buttons;
        MapPropertyStore store = storedSoftButtonInstance(row);
        std::set<QString> stored(store.values().keyBegin(), store.values().keyEnd());
        EXPECT_EQ(stored, std::set<QString>(keys.begin(), keys.end()));
        SoftButton button(QStringLiteral("probe"));
        EXPECT_TRUE(button.load(store));
        EXPECT_TRUE(store.error().isEmpty()) << qPrintable(store.error());
        EXPECT_FALSE(store.read(QStringLiteral("MI"), QByteArray()).toByteArray().isEmpty());
    }
    EXPECT_EQ(buttons, 11);
}

TEST_F(ConstructionTest, WindowSoftButtonsCarryTheirStoredLook)
{
    MainWindow& w = Construct();
    struct Look {
        SoftButton* button;
        qint32 focusDraw, deBorder, seMode;
        bool deMove, styleForList;
        QString seFile;
        quint32 fore, move, down;
    };
    const quint32 buttonText = 0x80000012u;
    const Look looks[] = {
        {w.tlH[0], 2, 0, 0, true, true, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[1], 2, 0, 0, true, true, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[4], 2, 0, 0, true, true, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[2], 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[3], 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[5], 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[6], 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[9], 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlKonec, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.tlH[7], 2, 3, 2, false, false, makerMailAddress(), 0, 0x00C0C000u, 0x000000FFu},
        {w.tlH[8], 2, 3, 1, false, false, productWebAddress(), 0, 0x00C0C000u, 0x000000FFu},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.button->widget()->objectName().toStdString());
        EXPECT_EQ(look.button->focusDraw(), look.focusDraw);
        EXPECT_EQ(look.button->edgeBorder(), look.deBorder);
        EXPECT_EQ(look.button->shellMode(), look.seMode);
        EXPECT_EQ(look.button->edgeOnHover(), look.deMove);
        EXPECT_EQ(look.button->styleForList(), look.styleForList);
        EXPECT_EQ(look.button->shellFile(), look.seFile);
        EXPECT_EQ(look.button->foreColor(), look.fore);
        EXPECT_EQ(look.button->hoverColor(), look.move);
        EXPECT_EQ(look.button->downColor(), look.down);
        EXPECT_EQ(look.button->focusColor(), 0x00C0FFC0u);
        EXPECT_EQ(look.button->backColor(), 0x8000000Fu);
        EXPECT_EQ(look.button->mousePointer(), 99);
        EXPECT_FALSE(look.button->mouseIcon().isNull());
        // The hand's finger tip is the pointer's hot spot.
        EXPECT_EQ(look.button->widget()->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(look.button->widget()->cursor().hotSpot(), QPoint(4, 0));
        EXPECT_TRUE(look.button->shellParameters().isEmpty());
        EXPECT_FALSE(look.button->trueFalse());
        EXPECT_EQ(look.button->helpTools(), 0);
        EXPECT_EQ(look.button->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(look.button->font().pointSizeF(), 8.25);
        EXPECT_FALSE(look.button->font().bold());
    }
}

TEST_F(ConstructionTest, LinkTargetsAreTheConfiguredAddresses)
{
    EXPECT_EQ(makerMailAddress(), QStringLiteral(PELORIX_MAIL_ADDRESS));
    EXPECT_EQ(productWebAddress(), QStringLiteral(PELORIX_WEB_ADDRESS));
    EXPECT_FALSE(makerMailAddress().isEmpty());
    EXPECT_FALSE(productWebAddress().isEmpty());
}

TEST_F(ConstructionTest, ResourcesAreReachable)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/window/icons/pelorix-%1.png").arg(size);
        QImage image(path);
        EXPECT_EQ(image.size(), QSize(size, size)) << qPrintable(path);
    }
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(kHandPointerResource)));
}

// No text chosen by language is ever empty, in any language, and the
// table holds every text once, in order.
TEST(LanguageTexts, EveryTextHasThreeWordings)
{
    const auto rows = allLanguageTexts();
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        const LanguageTextRow& row = rows[i];
        EXPECT_EQ(int(row.id), int(i)) << "row " << i << " out of order";
        for (const char* text : {row.czech, row.english, row.spanish}) {
            ASSERT_NE(text, nullptr) << "row " << i;
            EXPECT_STRNE(text, "") << "row " << i;
        }
        for (qint16 language : {0, 1, 2, 3})
            EXPECT_FALSE(languageText(row.id, language).isEmpty()) << i << " " << language;
    }
    EXPECT_EQ(languageText(TextId::HintChooseSource, 0), languageText(TextId::HintChooseSource, 1));
}

} // namespace
} // namespace window_test
