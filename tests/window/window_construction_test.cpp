// The main window as constructed: every control of the control table in
// its place and state, the soft buttons in their stored look, the window's
// own look, and the texts table.

#include "support/window_fixture.h"

#include "softbutton/qt/hand_pointer.h"
#include "window/qt/control_table.h"
#include "window/qt/run_indicator.h"
#include "window/soft_button_looks.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "window/qt/window_placement.h"
#include <vector>

namespace test_support
{
namespace
{

using ConstructionTest = WindowTest;

// Every control of the window in screen order, where it stands in pixels
// (at 96 dots per inch) and the state it starts in.
struct ExpectedControl {
    // Must equal the widget's object name exactly, letter case included: both the place test and
    // the creation order test compare it.
    const char* name;
    // Borrowed from the window, which has to outlive the row. For a soft button this is what its
    // widget() returns, since SoftButton itself is not stored here.
    QWidget* widget;
    // Relative to the window's client area, as x, y, width and height.
    QRect geometry;
    bool enabled;
    // Means "not hidden on its own account". A child of a window that has not been shown reports
    // isVisible() as false, so the test compares this with !isHidden() instead.
    bool visible;
};

// The order of the rows matters as much as their values, since the creation order test compares
// the names one by one. It also bears on stacking, because Qt puts a later sibling above an
// earlier one. sourceBox covers x 106 to 562 and sourceBrowse x 546 to 560, so the button lies
// inside the right end of its box and has to come after it to stay on top. The same holds for the
// backup and destination pairs.
std::vector<ExpectedControl> ExpectedControls(const MainWindowControls& c)
{
    // clang-format off
    return {
        {"runIndicator", c.runIndicator, QRect(6, 6, 13, 13), true, true},
        {"sourceLabel", c.sourceLabel, QRect(100, 6, 3, 13), true, true},
        {"sourceBox", c.sourceBox, QRect(106, 2, 457, 19), true, true},
        {"sourceBrowse", c.sourceBrowse->widget(), QRect(546, 4, 15, 15), true, true},
        {"backupSwitch", c.backupSwitch, QRect(570, 6, 163, 15), true, true},
        {"czechSwitch", c.czechSwitch, QRect(758, 2, 35, 13), true, true},
        {"englishSwitch", c.englishSwitch, QRect(758, 18, 35, 13), true, true},
        {"spanishSwitch", c.spanishSwitch, QRect(758, 34, 35, 13), true, true},
        {"noLanguageSwitch", c.noLanguageSwitch, QRect(738, 2, 15, 15), true, false},
        {"backupLabel", c.backupLabel, QRect(98, 30, 3, 13), true, true},
        {"backupBox", c.backupBox, QRect(106, 26, 457, 19), true, true},
        {"backupBrowse", c.backupBrowse->widget(), QRect(546, 28, 15, 15), true, true},
        {"destinationLabel", c.destinationLabel, QRect(100, 54, 3, 13), true, true},
        {"destinationBox", c.destinationBox, QRect(106, 50, 457, 19), true, true},
        {"destinationBrowse", c.destinationBrowse->widget(), QRect(546, 52, 15, 15), true, true},
        {"addDestination", c.addDestination->widget(), QRect(566, 50, 19, 21), false, true},
        {"removeDestination", c.removeDestination->widget(), QRect(586, 50, 19, 21), false, true},
        {"extensionLabel", c.extensionLabel, QRect(653, 54, 3, 13), true, true},
        {"extensionBox", c.extensionBox, QRect(660, 50, 49, 19), true, true},
        {"addExtension", c.addExtension->widget(), QRect(714, 50, 19, 21), false, true},
        {"removeExtension", c.removeExtension->widget(), QRect(734, 50, 19, 21), false, true},
        {"destinationList", c.destinationList, QRect(106, 72, 457, 56), true, true},
        {"extensionList", c.extensionList, QRect(660, 72, 49, 56), true, true},
        {"startStop", c.startStop->widget(), QRect(718, 78, 69, 23), true, true},
        {"close", c.close->widget(), QRect(718, 104, 69, 23), true, true},
        {"mailLink", c.mailLink->widget(), QRect(572, 112, 37, 17), true, true},
        {"webLink", c.webLink->widget(), QRect(614, 112, 37, 17), true, true},
    };
    // clang-format on
}

// Builds the expected rows from the window's own controls, then compares each widget with its row.
// The checks use EXPECT, so one run reports every control that is out of place.
TEST_F(ConstructionTest, EveryControlStandsInItsPlaceAndState)
{
    MainWindow& w = Construct();
    // 1 indicator, 4 labels, 4 text boxes, 11 soft buttons, 1 check box,
    // 4 switches, 2 lists.
    const std::vector<ExpectedControl> expected = ExpectedControls(w.controls());
    // The sum above gives 27. Comparing the sizes makes a control that was added to the table but
    // not to ExpectedControls fail here, where the loop below would never look at it.
    EXPECT_EQ(controlTable().size(), expected.size());
    for (const ExpectedControl& control : expected) {
        SCOPED_TRACE(control.name);
        // Fatal, unlike the checks after it, because they all dereference the pointer.
        ASSERT_NE(control.widget, nullptr);
        EXPECT_EQ(control.widget->objectName(), QLatin1String(control.name));
        // Geometry is relative to the parent, so the expected rectangles hold only for direct
        // children of the window.
        EXPECT_EQ(control.widget->parentWidget(), &w);
        EXPECT_EQ(control.widget->geometry(), control.geometry);
        EXPECT_EQ(control.widget->isEnabled(), control.enabled);
        EXPECT_EQ(!control.widget->isHidden(), control.visible);
    }
    // The two folder boxes are filled by their dialogs only, yet the
    // keyboard reaches them.
    EXPECT_TRUE(w.controls().sourceBox->isReadOnly());
    EXPECT_TRUE(w.controls().backupBox->isReadOnly());
    // The destination box is the exception among the folder boxes: text can be typed into it.
    EXPECT_FALSE(w.controls().destinationBox->isReadOnly());
}

// The controls are created in the order of the control table; Tab walks
// them by screen rows (window/tab_order.h).
TEST_F(ConstructionTest, ControlsAreCreatedInScreenOrder)
{
    MainWindow& w = Construct();
    QStringList created;
    // children() lists objects in the order they were added to the parent, which is what makes
    // this a test of creation order. Calling raise() or lower() on a control also moves it in that
    // list and would fail the comparison.
    for (const QObject* child : w.children()) {
        // Children that are not widgets, and widgets without an object name, are passed over. A
        // helper widget of the window therefore has to stay unnamed, or it turns up as an extra
        // entry in the list.
        if (const auto* widget = qobject_cast<const QWidget*>(child);
            widget && !widget->objectName().isEmpty())
            created << widget->objectName();
    }
    QStringList expected;
    for (const ExpectedControl& control : ExpectedControls(w.controls()))
        expected << QLatin1String(control.name);
    EXPECT_EQ(created, expected);
}

// Checks the values before any start has run: the captions are still the built-in ones and the
// switches hold no stored setting. Tests that use Start() see later values, such as STOP or START
// in place of the "-" on startStop.
TEST_F(ConstructionTest, ControlsStartWithTheirDesignCaptionsAndValues)
{
    MainWindow& w = Construct();
    const MainWindowControls& c = w.controls();
    for (QLabel* label : {c.sourceLabel, c.backupLabel, c.destinationLabel, c.extensionLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(label->text().isEmpty());
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_FALSE(label->autoFillBackground()); // transparent
    }
    for (QLineEdit* box : {c.sourceBox, c.backupBox, c.destinationBox, c.extensionBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_EQ(w.controls().backupSwitch->text(), QStringLiteral("Zálohovat soubory"));
    // Neither on nor off until the start gives the switch a value; after Start() with nothing
    // stored it is unchecked, as BackupSwitchLeavesItsGrayedStateForGood asserts.
    EXPECT_EQ(w.controls().backupSwitch->checkState(), Qt::PartiallyChecked);
    // The hidden switch stands first. It carries the choice "no language", so one switch of the
    // four is checked even before a language is picked.
    const std::pair<QRadioButton*, const char*> switches[] = {{c.noLanguageSwitch, "Option3"},
                                                              {c.czechSwitch, "CZ"},
                                                              {c.englishSwitch, "EN"},
                                                              {c.spanishSwitch, "ES"}};
    for (const auto& [languageSwitch, caption] : switches) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(languageSwitch->text(), QString::fromLatin1(caption));
        // One comparison covers both directions: noLanguageSwitch has to be checked and the other
        // three must not be.
        EXPECT_EQ(languageSwitch->isChecked(), languageSwitch == c.noLanguageSwitch);
    }
    for (QListWidget* list : {c.destinationList, c.extensionList}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        // With sorting off, entries keep the order in which they are inserted.
        EXPECT_FALSE(list->isSortingEnabled());
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(192, 255, 192));
    }
    // Red is the stopped state; the indicator turns green once the watcher runs.
    EXPECT_EQ(w.controls().runIndicator->fillColor(), QColor(255, 0, 0));
    // The close button is left out and checked after the loop. Its caption has letters outside
    // Latin-1, which fromLatin1() would turn into wrong characters.
    const std::pair<SoftButton*, const char*> captions[] = {
        {c.sourceBrowse, "..."},  {c.destinationBrowse, "..."}, {c.backupBrowse, "..."},
        {c.addDestination, "P"},  {c.removeDestination, "O"},   {c.addExtension, "P"},
        {c.removeExtension, "O"}, {c.mailLink, "E-mail"},       {c.webLink, "www"},
        {c.startStop, "-"}};
    for (const auto& [button, caption] : captions) {
        SCOPED_TRACE(button->widget()->objectName().toStdString());
        EXPECT_EQ(button->caption(), QString::fromLatin1(caption));
    }
    EXPECT_EQ(w.controls().close->caption(), QStringLiteral("Zavřít"));
}

TEST_F(ConstructionTest, WindowHasItsCaptionIconAndNoMaximise)
{
    MainWindow& w = Construct();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QOLM"));
    // The three hints are separate bits of one flag set, so removing the maximise button must
    // leave the minimise and close bits in place.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    const QIcon icon = w.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // pixmap() alone proves little, because QIcon can scale a larger image down to the size asked
    // for. availableSizes() shows that the icon really holds an image of that size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(icon.pixmap(size, size).isNull()) << size;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
}

TEST_F(ConstructionTest, ShownWindowCannotBeResizedByTheUser)
{
    MainWindow& w = Start();
    // Equal minimum and maximum sizes are what fix the window. Code that wants another size has to
    // move both limits, as setFixedSize() does; a plain resize() would be held at the old size.
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_EQ(w.maximumSize(), w.size());
    // The stored default placement: 12000 x 2835 twips.
    EXPECT_EQ(w.size() + kWindowFrameAllowance, QSize(800, 189));
}

// resizing lays the status bar out along the window's foot.
TEST_F(ConstructionTest, StatusBarFollowsTheWindowsFoot)
{
    MainWindow& w = Start();
    // The second size differs in width and height, so a bar that kept its first geometry fails.
    // For 900 x 240 the expected rectangle is x 2, y 218, width 896, height 20, which leaves a 2
    // pixel margin at the sides and below.
    for (const QSize size : {QSize(800, 189), QSize(900, 240)}) {
        SCOPED_TRACE(size.width());
        // No event loop runs between this call and the check, so the bar has to be laid out during
        // the resize itself.
        w.setFixedSize(size);
        ASSERT_NE(w.statusBar().widget(), nullptr);
        EXPECT_EQ(w.statusBar().widget()->geometry(),
                  QRect(2, size.height() - 22, size.width() - 4, 20));
    }
}

// Once it holds a value, the backup switch only toggles: the grayed state
// is the start's alone.
TEST_F(ConstructionTest, BackupSwitchLeavesItsGrayedStateForGood)
{
    MainWindow& w = Start();
    ASSERT_EQ(w.controls().backupSwitch->checkState(), Qt::Unchecked);
    // This first click tells the two behaviours apart. A check box still in tristate mode goes
    // from unchecked to partially checked, while a two-state one goes straight to checked.
    w.controls().backupSwitch->click();
    EXPECT_EQ(w.controls().backupSwitch->checkState(), Qt::Checked);
    w.controls().backupSwitch->click();
    EXPECT_EQ(w.controls().backupSwitch->checkState(), Qt::Unchecked);
}

TEST_F(ConstructionTest, SettleTimersAreOffWithTheirIntervals)
{
    // The returned window is not needed; constructing it is enough to look at the timers before
    // anything has started them.
    Construct();
    EXPECT_EQ(Settle().settleTimer().intervalMs(), 750);
    EXPECT_EQ(Settle().confirmTimer().intervalMs(), 500);
    // Repeating and precise: tests/shell/qt_timers_test.cpp.
    for (const Timer* timer : {&Settle().settleTimer(), &Settle().confirmTimer()}) {
        SCOPED_TRACE(timer->intervalMs());
        EXPECT_FALSE(timer->isActive());
    }
}

// Each stored instance holds the nineteen keys in lower case and loads
// into a soft button without error.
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
        {w.controls().sourceBrowse, 2, 0, 0, true, true, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.controls().destinationBrowse, 2, 0, 0, true, true, "", buttonText, 0x00FF0000u,
         0x0000FF00u},
        {w.controls().backupBrowse, 2, 0, 0, true, true, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.controls().addDestination, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u,
         0x0000FF00u},
        {w.controls().removeDestination, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u,
         0x0000FF00u},
        {w.controls().addExtension, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u,
         0x0000FF00u},
        {w.controls().removeExtension, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u,
         0x0000FF00u},
        {w.controls().startStop, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.controls().close, 0, 0, 0, false, false, "", buttonText, 0x00FF0000u, 0x0000FF00u},
        {w.controls().mailLink, 2, 3, 2, false, false,
         QString::fromStdString(linkAddress(SoftButtonLink::Mail)), 0, 0x00C0C000u, 0x000000FFu},
        {w.controls().webLink, 2, 3, 1, false, false,
         QString::fromStdString(linkAddress(SoftButtonLink::Web)), 0, 0x00C0C000u, 0x000000FFu},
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
    EXPECT_EQ(linkAddress(SoftButtonLink::Mail), PELORIX_MAIL_ADDRESS);
    EXPECT_EQ(linkAddress(SoftButtonLink::Web), PELORIX_WEB_ADDRESS);
    EXPECT_FALSE(linkAddress(SoftButtonLink::Mail).empty());
    EXPECT_FALSE(linkAddress(SoftButtonLink::Web).empty());
    EXPECT_TRUE(linkAddress(SoftButtonLink::None).empty());
}

TEST_F(ConstructionTest, ResourcesAreReachable)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString path = QStringLiteral(":/window/icons/pelorix-%1.png").arg(size);
        QImage image(path);
        EXPECT_EQ(image.size(), QSize(size, size)) << qPrintable(path);
    }
    EXPECT_TRUE(QFile::exists(hand_pointer::kResourcePath));
}

// Every text reaches the widgets whole: its bytes are UTF-8 that a QString
// takes and gives back unchanged, in every language. (That each text has its
// three wordings is the core's test.)
TEST(LanguageTexts, EveryTextReachesTheWidgetsAsValidUtf8)
{
    for (int i = 0; i <= int(TextId::FolderNotAbsoluteOnDrives); ++i) {
        SCOPED_TRACE(i);
        const auto id = TextId(i);
        for (Language language :
             {Language::None, Language::Czech, Language::English, Language::Spanish}) {
            const std::string_view bytes = texts::of(id, language);
            const QString shown = languageText(id, language);
            EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter)) << int(language);
            EXPECT_EQ(shown.toUtf8(), QByteArray(bytes.data(), qsizetype(bytes.size())))
                << int(language);
        }
    }
}

} // namespace
} // namespace test_support
