/*
 * Sends Qt mouse, key and focus events to a live button and compares what its host hears with an
 * exact list. Each test builds a Host, acts on its surface or window, then reads the events
 * gathered in the host's log. That log keeps growing, so tests that care only about later events
 * clear it first. Order matters: the pointer moves over the button before a press, and the window
 * must be active before access keys or Tab are tried.
 */
#include "soft_button_host.h"

#include "support/paint_counter.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using test_host::Host;

namespace
{

// In the surface's own coordinates, as the QTest mouse calls expect for the widget they are given.
QPoint centre(const Host& host)
{
    return host.surface()->rect().center();
}

// Negative coordinates lie left of and above the surface whatever its size.
QPoint outside()
{
    return QPoint(-10, -10);
}

// Built by hand so that the auto-repeat flag can be set. sendEvent returns after delivery, so the
// effects can be checked at once.
void sendSpace(QWidget* target, QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(SoftButtonInput, ClickFromOutsideRaisesEventsInOrder)
{
    Host host;
    // This move and the next give a single MME(true) between them.
    QTest::mouseMove(&host.window, QPoint(5, 5));
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, centre(host));
    EXPECT_TRUE(host.button->pressed());
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, centre(host));
    EXPECT_FALSE(host.button->pressed());
    EXPECT_EQ(host.events(), (QStringList{"MME(true)", "Click"}));

    // The release ended the pointer-over state: the next move starts it again.
    host.log.clear();
    // One pixel to the side, so that the position really changes.
    QTest::mouseMove(host.surface(), centre(host) + QPoint(1, 0));
    EXPECT_EQ(host.events(), QStringList{"MME(true)"});
}

// Leaving lifts the button and reports MME(false), and the later release adds nothing to the log.
TEST(SoftButtonInput, ReleaseOutsideAfterLeavingRunsNoAction)
{
    Host host;
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, centre(host));
    EXPECT_TRUE(host.button->pressed());
    QTest::mouseMove(host.surface(), outside());
    EXPECT_FALSE(host.button->pressed()) << "leaving lets the button up";
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, outside());
    EXPECT_EQ(host.events(), (QStringList{"MME(true)", "MME(false)"}));
}

// pressed() turns false on leaving, yet the press is not forgotten: coming back and letting go
// still gives a Click.
TEST(SoftButtonInput, LeavingAndComingBackStillActsOnRelease)
{
    Host host;
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, centre(host));
    QTest::mouseMove(host.surface(), outside());
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, centre(host));
    EXPECT_EQ(host.events(), (QStringList{"MME(true)", "MME(false)", "MME(true)", "Click"}));
}

TEST(SoftButtonInput, DoubleClickActsTwice)
{
    // The double click in place of the second press, and after it.
    for (bool secondPressDelivered : {false, true}) {
        // A fresh host for each round, so that the log and the hover state start empty.
        Host host;
        const QPoint c = centre(host);
        QTest::mouseMove(host.surface(), c);
        QTest::mouseClick(host.surface(), Qt::LeftButton, {}, c);
        if (secondPressDelivered)
            QTest::mousePress(host.surface(), Qt::LeftButton, {}, c);
        // Sent as a bare event, so that the test alone decides which presses and releases surround
        // it.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(c),
                        host.surface()->mapToGlobal(QPointF(c)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(host.surface(), &dbl);
        EXPECT_TRUE(host.button->pressed()) << secondPressDelivered;
        QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, c);
        // One Click from the first mouseClick and one from the release just above. An extra press
        // before the double click does not make a third.
        EXPECT_EQ(host.events(), (QStringList{"MME(true)", "Click", "Click"}))
            << secondPressDelivered;
    }
}

TEST(SoftButtonInput, RightAndMiddleButtonsDoNothing)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Host host;
        QTest::mouseMove(host.surface(), centre(host));
        // Drops the MME(true) of the move above, so that anything left in the log comes from the
        // button under test.
        host.log.clear();
        QTest::mousePress(host.surface(), button, {}, centre(host));
        EXPECT_FALSE(host.button->pressed());
        QTest::mouseRelease(host.surface(), button, {}, centre(host));
        EXPECT_TRUE(host.events().isEmpty()) << host.events().join(' ').toStdString();
    }
}

TEST(SoftButtonInput, HeldSpacePaintsOnceAndActsOnceOnRelease)
{
    Host host;
    host.surface()->setFocus();
    // Lets paints caused by taking the focus finish before counting starts.
    QCoreApplication::processEvents();
    PaintCounter counter;
    host.surface()->installEventFilter(&counter);
    sendSpace(host.surface(), QEvent::KeyPress, false);
    // The event loop does not run between the key and this check, so the press has to paint at
    // once and not merely schedule a paint.
    EXPECT_EQ(counter.paints, 1);
    // A held key arrives as pairs of release and press marked as auto-repeat. None of them may
    // paint or click.
    for (int i = 0; i < 3; ++i) {
        sendSpace(host.surface(), QEvent::KeyRelease, true);
        sendSpace(host.surface(), QEvent::KeyPress, true);
    }
    EXPECT_EQ(counter.paints, 1);
    EXPECT_FALSE(host.events().contains("Click"));
    sendSpace(host.surface(), QEvent::KeyRelease, false);
    EXPECT_EQ(host.events().count("Click"), 1);
    host.surface()->removeEventFilter(&counter);
}

// The button takes Space alone: other keys go on to the host.
TEST(SoftButtonInput, KeysOtherThanSpaceGoOnToTheHost)
{
    // Watches the window, which a key press reaches only when the surface has not accepted it.
    struct KeyCounter : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent*>(event)->key();
            // Returning false lets the event go on, so that counting does not change what happens.
            return false;
        }
    } counter;
    Host host;
    host.surface()->setFocus();
    host.window.installEventFilter(&counter);
    QTest::keyClick(host.surface(), Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(host.surface(), Qt::Key_Space, Qt::NoModifier);
    host.window.removeEventFilter(&counter);
    EXPECT_EQ(counter.keys, (QList<int>{Qt::Key_A}));
    // Space clicks without the pointer being over the button, so there is no MME(true) here.
    EXPECT_EQ(host.events(), QStringList{"Click"});
}

TEST(SoftButtonInput, AccessKeyWithAltInEitherCaseActs)
{
    struct Case {
        QString caption;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // The letter after the ampersand counts, not the first one: "S&top" answers to T. An unmarked
    // letter, a caption with no mark and a key without Alt give no click.
    const Case cases[] = {
        {"&Go", Qt::Key_G, Qt::AltModifier, 1},
        {"&Go", Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier, 1},
        {"S&top", Qt::Key_T, Qt::AltModifier, 1},
        {"&Go", Qt::Key_O, Qt::AltModifier, 0},
        {"Go", Qt::Key_G, Qt::AltModifier, 0},
        {"&Go", Qt::Key_G, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        Host host(c.caption);
        QApplication::setActiveWindow(&host.window);
        // Qt matches shortcuts only in the active window, so the key must wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        QTest::keyClick(&host.window, c.key, c.modifiers);
        EXPECT_EQ(host.events().count("Click"), c.clicks) << c.caption.toStdString();
    }
}

TEST(SoftButtonInput, DisabledControlTakesNoInput)
{
    Host host(QStringLiteral("&Go"));
    // Disabled before the first move, so that even entering the button must go unreported.
    host.button->setEnabled(false);
    QApplication::setActiveWindow(&host.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mouseClick(host.surface(), Qt::LeftButton, {}, centre(host));
    QTest::keyClick(&host.window, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join(' ').toStdString();
}

TEST(SoftButtonInput, TlmmWithPointerOutsideEndsHover)
{
    Host host;
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mouseMove(&host.window, QPoint(150, 100));
    // Cleared after the pointer has moved away, so the MME(false) below can only come from
    // refreshHover().
    host.log.clear();
    host.button->refreshHover();
    EXPECT_EQ(host.events(), QStringList{"MME(false)"});
}

TEST(SoftButtonInput, FocusDrawTwoIsSkippedByTab)
{
    // With 2, Tab goes from the first field straight to the last. With 3 or 0 it stops at the
    // button.
    for (qint32 focusDraw : {2, 3, 0}) {
        Host host;
        auto* before = new QLineEdit(&host.window);
        auto* after = new QLineEdit(&host.window);
        before->setGeometry(0, 60, 50, 20);
        after->setGeometry(60, 60, 50, 20);
        // Puts the button between the two fields, so that one Tab press tells whether it is a
        // stop.
        QWidget::setTabOrder(before, host.surface());
        QWidget::setTabOrder(host.surface(), after);
        before->show();
        after->show();
        host.button->setFocusDraw(focusDraw);
        host.surface()->hide();
        host.surface()->show(); // the tab-stop rule applies when shown
        QApplication::setActiveWindow(&host.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* expected = focusDraw == 2 ? static_cast<QWidget*>(after) : host.surface();
        EXPECT_EQ(QApplication::focusWidget(), expected) << focusDraw;
    }
}
