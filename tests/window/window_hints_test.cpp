// The hints as the widgets show them: the real pointer moving onto a button
// puts the hint and its icon into the status bar, a link underlines its
// caption and shows its configured address, and moving off shows the
// configuration and run state again. Which hint, icon and state each button
// gives is the controller's, tested in tests/core.

#include "support/window_fixture.h"

#include "window/qt/run_indicator.h"
#include "window/soft_button_looks.h"

#include <QListWidget>
#include <QRadioButton>

#include <functional>

namespace test_support
{
namespace
{

using HintsTest = WindowTest;

using Button = SoftButton* MainWindowControls::*;

// The real pointer moves onto the middle of a button.
void PointAt(MainWindow& w, Button button)
{
    QWidget* widget = (w.controls().*button)->widget();
    QTest::mouseMove(widget, widget->rect().center());
}

// The real pointer moves off every control, out of the window.
void PointAway(MainWindow& w)
{
    QTest::mouseMove(&w, QPoint(-20, -20));
}

std::string NameOf(MainWindow& w, Button button)
{
    return (w.controls().*button)->widget()->objectName().toStdString();
}

TEST_F(HintsTest, ThePointerOnEachButtonPutsItsHintIntoTheStatusBar)
{
    StoreComplete("backupenable=1\nbackup=" + Folder(QStringLiteral("backup")).toUtf8());
    MainWindow& w = Start();
    PointAway(w);
    // What makes each button enabled, since a disabled one takes no pointer.
    const struct {
        Button button;
        TextId hint;
        StatusIcon icon;
        std::function<void()> enable;
    } cases[] = {
        {&MainWindowControls::sourceBrowse, TextId::HintChooseSource, StatusIcon::Warning, {}},
        {&MainWindowControls::destinationBrowse,
         TextId::HintChooseDestination,
         StatusIcon::Information,
         {}},
        {&MainWindowControls::addDestination, TextId::HintAddDestination, StatusIcon::Information,
         [&] { Type(C().destinationBox, Folder(QStringLiteral("other"))); }},
        {&MainWindowControls::removeDestination, TextId::HintRemoveDestination, StatusIcon::Warning,
         [&] { SelectRow(C().destinationList, 0); }},
        {&MainWindowControls::backupBrowse, TextId::HintChooseBackup, StatusIcon::Information, {}},
        {&MainWindowControls::addExtension, TextId::HintAddExtension, StatusIcon::Information,
         [&] { Type(C().extensionBox, QStringLiteral("pdf")); }},
        {&MainWindowControls::removeExtension, TextId::HintRemoveExtension, StatusIcon::Warning,
         [&] { SelectRow(C().extensionList, 0); }},
    };
    for (Language language :
         {Language::None, Language::Czech, Language::English, Language::Spanish}) {
        if (language != Language::None)
            w.controls().languageSwitch(language)->click();
        for (const auto& hint : cases) {
            SCOPED_TRACE("language " + std::to_string(int(language)) + " " +
                         NameOf(w, hint.button));
            if (hint.enable)
                hint.enable();
            ASSERT_TRUE((w.controls().*hint.button)->isEnabled());
            PointAt(w, hint.button);
            EXPECT_EQ(w.statusBar().text(), languageText(hint.hint, language));
            EXPECT_EQ(w.statusBar().icon(), hint.icon);
            EXPECT_EQ(w.statusBar().frame(), StatusFrame::Sunken);
            PointAway(w);
            EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
            EXPECT_EQ(w.statusBar().icon(), StatusIcon::Window);
            EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("STOP"));
        }
    }
}

TEST_F(HintsTest, ThePointerOnALinkUnderlinesItsCaptionAndShowsTheConfiguredAddress)
{
    MainWindow& w = Start();
    PointAway(w);
    const std::pair<Button, QString> links[] = {
        {&MainWindowControls::mailLink, QString::fromStdString(linkAddress(SoftButtonLink::Mail))},
        {&MainWindowControls::webLink, QString::fromStdString(linkAddress(SoftButtonLink::Web))}};
    for (const auto& [link, address] : links) {
        SCOPED_TRACE(NameOf(w, link));
        PointAt(w, link);
        EXPECT_TRUE((w.controls().*link)->font().underline());
        EXPECT_EQ(w.statusBar().text(), address);
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::None);
        PointAway(w);
        EXPECT_FALSE((w.controls().*link)->font().underline());
        EXPECT_EQ(w.statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
    }
}

TEST_F(HintsTest, ThePointerOnStartStopLeavesTheStatusBarAsItWas)
{
    MainWindow& w = Start();
    PointAway(w);
    w.statusBar().setIconText(QStringLiteral("before"), StatusFrame::Flat, StatusIcon::Information);
    PointAt(w, &MainWindowControls::startStop);
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("before"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Information);
    PointAway(w);
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
}

// Leaving brings the run display into line with the real watcher: a
// complete configuration whose watcher is off shows START and the red
// indicator.
TEST_F(HintsTest, ThePointerLeavingShowsAStoppedWatcherOnTheButtonAndTheIndicator)
{
    StoreComplete();
    MainWindow& w = Start();
    PointAway(w);
    ASSERT_TRUE(Watching());
    App().watcher().stop();
    PointAt(w, &MainWindowControls::sourceBrowse);
    PointAway(w);
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(w.controls().runIndicator->fillColor(), QColor(255, 0, 0));
}

// The window of a hidden run, shown after a failed check, puts the hint
// into the status bar and keeps it there when the pointer leaves.
TEST_F(HintsTest, AHiddenRunsWindowKeepsTheHintInTheStatusBarAfterThePointerLeaves)
{
    RunHidden(false);
    MainWindow& w = Start();
    ASSERT_TRUE(w.isVisible());
    PointAway(w);
    PointAt(w, &MainWindowControls::sourceBrowse);
    const QString hint = languageText(TextId::HintChooseSource, Language::None);
    EXPECT_EQ(w.statusBar().text(), hint);
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Warning);
    PointAway(w);
    EXPECT_EQ(w.statusBar().text(), hint);
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
}

} // namespace
} // namespace test_support
