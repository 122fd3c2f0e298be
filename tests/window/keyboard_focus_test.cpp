// Where the keyboard's focus is shows on screen once the keyboard has
// moved it: the dotted focus rectangle of a soft button, the "..." buttons
// and the add and remove buttons among them, and the focus frame of a list.

#include "support/focus_rectangle_cases.h"
#include "support/window_fixture.h"

#include <QApplication>

namespace test_support
{
namespace
{

class KeyboardFocusTest : public WindowTest
{
protected:
    MainWindow& StartActive()
    {
        StoreComplete();
        MainWindow& w = Start();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    QWidget* Widget(ControlId id) { return C().widgetOf(id); }
    static QImage Picture(QWidget* widget) { return widget->grab().toImage(); }
    // Tab from the control before target in the tab order; true when the
    // focus reached target.
    bool TabTo(ControlId before, ControlId target)
    {
        Widget(before)->setFocus();
        QTest::keyClick(Widget(before), Qt::Key_Tab);
        return QApplication::focusWidget() == Widget(target);
    }
};

// How many pixels of the outline of rect differ between two pictures.
int ChangedOnOutline(const QImage& a, const QImage& b, const QRect& rect)
{
    int changed = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const bool outline =
                x == rect.left() || x == rect.right() || y == rect.top() || y == rect.bottom();
            if (outline && a.pixel(x, y) != b.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

TEST_F(KeyboardFocusTest, TabShowsTheFocusRectangleOfTheBrowseAndAddButtons)
{
    MainWindow& w = StartActive();
    w.view().setEnabled(ControlId::AddDestination, true);
    for (const auto& c : test_support::kFocusRectangleCases) {
        QWidget* button = Widget(c.button);
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage unfocused = Picture(button);
        ASSERT_TRUE(TabTo(c.before, c.button));
        const QImage focused = Picture(button);
        // Every other pixel of its outline is inverted.
        const QRect rect = button->rect().adjusted(c.inset, c.inset, -c.inset, -c.inset);
        EXPECT_GE(ChangedOnOutline(unfocused, focused, rect), rect.width() + rect.height() - 2);
        // Gone again with the focus.
        QTest::keyClick(button, Qt::Key_Tab);
        EXPECT_EQ(Picture(button), unfocused);
    }
}

// Before any key, a focus the window or a click gives shows the stored
// style alone: none for a "..." button.
TEST_F(KeyboardFocusTest, NoRectangleBeforeTheKeyboardIsUsed)
{
    StartActive();
    QWidget* button = Widget(ControlId::SourceBrowse);
    const QImage unfocused = Picture(button);
    button->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(Picture(button), unfocused);
}

// A list shows the focus frame of its current row (Tab makes its first row
// current when none was), and loses it with the focus.
TEST_F(KeyboardFocusTest, TabShowsTheListsFocusFrame)
{
    StartActive();
    const struct {
        ControlId before, list;
    } cases[] = {
        // The extension's remove button is disabled: Tab passes it.
        {ControlId::ExtensionBox, ControlId::DestinationList},
        {ControlId::DestinationList, ControlId::ExtensionList},
    };
    for (const auto& c : cases) {
        QWidget* list = Widget(c.list);
        SCOPED_TRACE(list->objectName().toStdString());
        Widget(ControlId::SourceBox)->setFocus();
        const QImage unfocused = Picture(list);
        ASSERT_TRUE(TabTo(c.before, c.list));
        EXPECT_NE(Picture(list), unfocused);
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_EQ(Picture(list), unfocused);
    }
}

// An empty list frames the place of its first row, as a list box of
// Windows does.
TEST_F(KeyboardFocusTest, AnEmptyListShowsTheFocusToo)
{
    MainWindow& w = Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QListWidget* list = C().extensionList;
    ASSERT_EQ(list->count(), 0);
    const QImage unfocused = Picture(list);
    ASSERT_TRUE(TabTo(ControlId::ExtensionBox, ControlId::ExtensionList));
    const QImage framed = Picture(list);
    // The frame runs along the top of the list's inside; its lower half
    // stays as it was.
    const QRect inside = list->viewport()->geometry();
    EXPECT_NE(framed.copy(inside.adjusted(0, 0, 0, -inside.height() / 2)),
              unfocused.copy(inside.adjusted(0, 0, 0, -inside.height() / 2)));
    EXPECT_EQ(framed.copy(inside.adjusted(0, inside.height() / 2, 0, 0)),
              unfocused.copy(inside.adjusted(0, inside.height() / 2, 0, 0)));
}

} // namespace
} // namespace test_support
