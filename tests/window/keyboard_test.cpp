// The keyboard reaches every control: Tab walks the tab order of the core
// (window/tab_order.h), and the keys of the key routes
// (window/keyboard_routes.h) and Escape run their commands, each seen by
// the dialog or box the command opens.

#include "support/window_fixture.h"

#include "window/tab_order.h"

#include <QApplication>

namespace test_support
{
namespace
{

const QString kQuitQuestion = QStringLiteral("Přejete si aplikaci \"Pelorix\" ukončit?");

class KeyboardTest : public WindowTest
{
protected:
    // A complete configuration with the backup row shown, the window open
    // and active.
    MainWindow& StartWithBackup()
    {
        StoreComplete("backupenable=1\nbackup=" + Folder(QStringLiteral("bak")).toUtf8() + "\n");
        MainWindow& w = Start();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    QWidget* Widget(ControlId id) { return C().widgetOf(id); }
    std::string Name(ControlId id) { return Widget(id)->objectName().toStdString(); }
    static std::string FocusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "(none)";
    }
};

// With every stop shown and enabled, Tab walks exactly the tab order's
// stops, entering the language switches at the first while no language
// is chosen, and comes round to its start; Shift+Tab walks it back.
TEST_F(KeyboardTest, TabWalksTheTabOrder)
{
    MainWindow& w = StartWithBackup();
    std::vector<ControlId> order;
    for (const TabStop& stop : tabStops())
        order.push_back(stop.controls.front());
    ASSERT_FALSE(order.empty());
    ASSERT_FALSE(C().czechSwitch->isChecked());
    EXPECT_EQ(FocusName(), Name(order.front())) << "the window opens on the first stop";
    for (ControlId id : order)
        w.view().setEnabled(id, true);

    Widget(order.front())->setFocus();
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusName(), Name(order[step % order.size()])) << step;
    }
    for (std::size_t step = order.size(); step > 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), Name(order[step - 1])) << step;
    }
}

// Tab passes over what is hidden (the backup row while the backup is off)
// and over disabled buttons.
TEST_F(KeyboardTest, TabSkipsHiddenAndDisabledControls)
{
    StoreComplete();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Start()));
    ASSERT_FALSE(C().addDestination->isEnabled());
    const struct {
        ControlId from, to;
    } cases[] = {
        {ControlId::BackupSwitch, ControlId::DestinationBox},
        {ControlId::DestinationBrowse, ControlId::ExtensionBox},
        {ControlId::ExtensionBox, ControlId::DestinationList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.from));
        Widget(c.from)->setFocus();
        QTest::keyClick(Widget(c.from), Qt::Key_Tab);
        EXPECT_EQ(FocusName(), Name(c.to));
    }
}

// The language switches are one stop after the rows: Tab enters them at
// the one that is on and leaves them at once; the arrow keys move round
// them and choose, as in any group of radio buttons.
TEST_F(KeyboardTest, TheLanguageSwitchesAreOneStopThatTheArrowsWalk)
{
    MainWindow& w = StartWithBackup();
    C().englishSwitch->click();
    ASSERT_EQ(w.controller().language(), Language::English);
    Widget(ControlId::Close)->setFocus();
    QTest::keyClick(Widget(ControlId::Close), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), Name(ControlId::EnglishSwitch));
    const struct {
        Qt::Key key;
        ControlId to;
        Language language;
    } steps[] = {
        {Qt::Key_Up, ControlId::CzechSwitch, Language::Czech},
        {Qt::Key_Left, ControlId::SpanishSwitch, Language::Spanish}, // round the group
        {Qt::Key_Right, ControlId::CzechSwitch, Language::Czech},
        {Qt::Key_Down, ControlId::EnglishSwitch, Language::English},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(FocusName(), Name(step.to));
        EXPECT_EQ(w.controller().language(), step.language);
        EXPECT_TRUE(static_cast<QRadioButton*>(Widget(step.to))->isChecked());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), Name(ControlId::SourceBox));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), Name(ControlId::EnglishSwitch)) << "back in at the one that is on";
}

// Each key route opens what its command opens: the folder dialogs, the
// add command's box, the quit question for Escape in every control, and
// nothing for keys that are no route.
TEST_F(KeyboardTest, KeysRunTheirCommands)
{
    StartWithBackup();
    AnswerQuestions(false); // the quit question keeps the window
    const QString source = languageText(TextId::TitleSourceFolder, Language::None);
    const QString backup = languageText(TextId::TitleBackupFolder, Language::None);
    const QString destination = languageText(TextId::TitleDestinationFolder, Language::None);
    const QString selectFirst = languageText(TextId::SelectExtensionFirst, Language::None);
    struct Case {
        ControlId control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString dialog; // the folder dialog's title, "" for none
        QString box;    // the box's text, "" for none
    };
    std::vector<Case> cases = {
        {ControlId::SourceBox, Qt::Key_Return, Qt::NoModifier, source, {}},
        {ControlId::SourceBox, Qt::Key_Enter, Qt::KeypadModifier, source, {}},
        {ControlId::SourceBox, Qt::Key_F4, Qt::NoModifier, source, {}},
        {ControlId::SourceBox, Qt::Key_Down, Qt::AltModifier, source, {}},
        {ControlId::BackupBox, Qt::Key_Return, Qt::NoModifier, backup, {}},
        {ControlId::BackupBox, Qt::Key_F4, Qt::NoModifier, backup, {}},
        {ControlId::BackupBox, Qt::Key_Down, Qt::AltModifier, backup, {}},
        {ControlId::DestinationBox, Qt::Key_F4, Qt::NoModifier, destination, {}},
        {ControlId::DestinationBox, Qt::Key_Down, Qt::AltModifier, destination, {}},
        {ControlId::DestinationBox, Qt::Key_Return, Qt::NoModifier, {}, selectFirst},
        {ControlId::SourceBrowse, Qt::Key_Space, Qt::NoModifier, source, {}},
        {ControlId::BackupBrowse, Qt::Key_Space, Qt::NoModifier, backup, {}},
        {ControlId::DestinationBrowse, Qt::Key_Space, Qt::NoModifier, destination, {}},
        // No routes: these keys stay the controls' own.
        {ControlId::SourceBox, Qt::Key_Down, Qt::NoModifier, {}, {}},
        {ControlId::SourceBox, Qt::Key_F4, Qt::AltModifier, {}, {}},
        {ControlId::ExtensionBox, Qt::Key_F4, Qt::NoModifier, {}, {}},
        {ControlId::DestinationList, Qt::Key_Down, Qt::AltModifier, {}, {}},
    };
    for (ControlId id : tabOrder())
        cases.push_back({id, Qt::Key_Escape, Qt::NoModifier, {}, kQuitQuestion});

    for (const Case& c : cases) {
        QWidget* control = Widget(c.control);
        SCOPED_TRACE(Name(c.control) + " " +
                     QKeySequence(c.key | c.modifiers).toString().toStdString());
        const std::size_t boxesBefore = Boxes().size();
        auto script = Script();
        if (!c.dialog.isEmpty())
            script->Cancel();
        // The offscreen platform gives the window back no activation when
        // a dialog closes, as a window manager does.
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        control->setFocus();
        QTest::keyClick(control, c.key, c.modifiers);
        ASSERT_TRUE(W().isVisible());
        EXPECT_EQ(script->Unexpected(), 0);
        EXPECT_TRUE(script->AllAnswered());
        if (!c.dialog.isEmpty()) {
            ASSERT_EQ(script->Seen().size(), 1U);
            EXPECT_EQ(script->Seen()[0].className, QStringLiteral("QFileDialog"));
            EXPECT_EQ(script->Seen()[0].title, c.dialog);
        }
        ASSERT_EQ(Boxes().size(), boxesBefore + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(Boxes().back().text, c.box);
        }
    }
}

} // namespace
} // namespace test_support
