#include "soft_button_host.h"

#include "support/paint_counter.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using test_host::Host;

namespace
{

QPoint centre(const Host& host)
{
    return host.surface()->rect().center();
}

QPoint outside()
{
    return QPoint(-10, -10);
}

void sendSpace(QWidget* target, QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(SoftButtonInput, ClickFromOutsideRaisesEventsInOrder)
{
    Host host;
    QTest::mouseMove(&host.window, QPoint(5, 5));
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mouseClick(host.surface(), Qt::LeftButton, {}, centre(host));
    const QPoint c = centre(host);
    EXPECT_EQ(
        host.events(),
        (QStringList{"MME(true)", QStringLiteral("MouseDown(1,0,%1,%2)").arg(c.x()).arg(c.y()),
                     "Click", "MouseUp(1)"}));
    EXPECT_TRUE(host.log.contains("MouseMove"));

    // The release ended the pointer-over state: the next move starts it again.
    host.log.clear();
    QTest::mouseMove(host.surface(), centre(host) + QPoint(1, 0));
    EXPECT_EQ(host.events(), QStringList{"MME(true)"});
}

TEST(SoftButtonInput, ReleaseOutsideAfterLeavingRunsNoAction)
{
    Host host;
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, centre(host));
    QTest::mouseMove(host.surface(), outside());
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, outside());
    EXPECT_EQ(host.events(), (QStringList{"MME(true)", "MouseDown(1,0,34,11)", "MME(false)"}));
}

TEST(SoftButtonInput, LeavingAndComingBackStillActsOnRelease)
{
    Host host;
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, centre(host));
    QTest::mouseMove(host.surface(), outside());
    QTest::mouseMove(host.surface(), centre(host));
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, centre(host));
    EXPECT_EQ(host.events(), (QStringList{"MME(true)", "MouseDown(1,0,34,11)", "MME(false)",
                                          "MME(true)", "Click", "MouseUp(1)"}));
}

TEST(SoftButtonInput, DoubleClickActsTwice)
{
    // The double click in place of the second press, and after it.
    for (bool secondPressDelivered : {false, true}) {
        Host host;
        const QPoint c = centre(host);
        QTest::mouseMove(host.surface(), c);
        QTest::mouseClick(host.surface(), Qt::LeftButton, {}, c);
        if (secondPressDelivered)
            QTest::mousePress(host.surface(), Qt::LeftButton, {}, c);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(c),
                        host.surface()->mapToGlobal(QPointF(c)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(host.surface(), &dbl);
        QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, c);
        const QString down = QStringLiteral("MouseDown(1,0,%1,%2)").arg(c.x()).arg(c.y());
        const QString second = secondPressDelivered ? down : QStringLiteral("MouseDown(1,0,0,0)");
        EXPECT_EQ(host.events(), (QStringList{"MME(true)", down, "Click", "MouseUp(1)", second,
                                              "Click", "MouseUp(1)"}));
    }
}

TEST(SoftButtonInput, RightAndMiddleButtonsDoNothing)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Host host;
        QTest::mouseMove(host.surface(), centre(host));
        host.log.clear();
        QTest::mouseClick(host.surface(), button, {}, centre(host));
        EXPECT_TRUE(host.events().isEmpty()) << host.events().join(' ').toStdString();
    }
}

TEST(SoftButtonInput, HeldSpacePaintsOnceAndActsOnceOnRelease)
{
    Host host;
    host.surface()->setFocus();
    QCoreApplication::processEvents();
    PaintCounter counter;
    host.surface()->installEventFilter(&counter);
    sendSpace(host.surface(), QEvent::KeyPress, false);
    EXPECT_EQ(counter.paints, 1);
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

TEST(SoftButtonInput, CharactersRaiseKeyPress)
{
    Host host;
    host.surface()->setFocus();
    QList<int> codes;
    QObject::connect(host.button, &SoftButton::keyPressed, [&](qint16& code) { codes << code; });
    QTest::keyClick(host.surface(), Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(host.surface(), Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(codes, (QList<int>{'a', ' '}));
}

TEST(SoftButtonInput, AccessKeyWithAltInEitherCaseActs)
{
    struct Case {
        QString caption;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        QTest::keyClick(&host.window, c.key, c.modifiers);
        EXPECT_EQ(host.events().count("Click"), c.clicks) << c.caption.toStdString();
    }
}

TEST(SoftButtonInput, DisabledControlTakesNoInput)
{
    Host host(QStringLiteral("&Go"));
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
    host.log.clear();
    QList<float> moved;
    QObject::connect(
        host.button, &SoftButton::mouseMoved,
        [&](qint16& b, qint16& s, float& x, float& y) { moved << float(b) << float(s) << x << y; });
    QTest::mouseMove(&host.window, QPoint(150, 100));
    host.log.clear();
    moved.clear();
    host.button->refreshHover();
    EXPECT_EQ(host.events(), QStringList{"MME(false)"});
    EXPECT_EQ(moved, (QList<float>{0, 0, 0, 0}));
}

TEST(SoftButtonInput, FocusDrawTwoIsSkippedByTab)
{
    for (qint32 focusDraw : {2, 3, 0}) {
        Host host;
        auto* before = new QLineEdit(&host.window);
        auto* after = new QLineEdit(&host.window);
        before->setGeometry(0, 60, 50, 20);
        after->setGeometry(60, 60, 50, 20);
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
