/*
 * Exercises a status bar that sits inside a host window: its place along the host's foot, its
 * frame colours, its icon and its lifetime. A StatusBar object drives a StatusBarWidget that
 * create() makes as a child of the host; before create() and after the host is gone, its calls
 * have no effect. The tests call fitToHost() themselves after each change of size or window state.
 * Drawing is checked by grabbing the widget into an image and reading single pixels.
 */
#include "softbutton/qt/colours.h"
#include "statusbar/qt/status_bar.h"
#include "statusbar/qt/status_bar_widget.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/paint_counter.h"
#include "support/wait_until.h"
#include <memory>

namespace
{

QIcon solidIcon(const QColor& colour)
{
    // Twice the 16 pixels the bar shows, so the icon has to be scaled; a single colour stays the
    // same through that.
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

struct BarHost {
    QWidget window;
    // Declared after the window and so destroyed before it, while the host of its widget still
    // exists.
    StatusBar bar;
    BarHost()
    {
        window.resize(300, 200);
        // Selector 1 shows this icon when no parent is passed, which is the red row of the
        // selector table.
        window.setWindowIcon(solidIcon(Qt::red));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_NE(bar.create(&window), nullptr);
        bar.fitToHost();
    }
    StatusBarWidget* widget() const { return static_cast<StatusBarWidget*>(bar.widget()); }
    QImage image() const { return widget()->grab().toImage(); }
};

// Compared as 8-bit values: palette colours may carry finer fractions.
QRgb sys(const QWidget* widget, quint32 index)
{
    return colours::systemColour(index, widget->palette()).rgb();
}

} // namespace

TEST(StatusBar, CallsBeforeCreateDoNothing)
{
    StatusBar bar;
    bar.setIconText("text", StatusFrame::Sunken, StatusIcon::Error);
    bar.fitToHost();
    EXPECT_EQ(bar.widget(), nullptr);
    // Values passed before create() are dropped, not kept for later.
    EXPECT_EQ(bar.text(), "");
    EXPECT_EQ(bar.frame(), StatusFrame::Flat);
    EXPECT_EQ(bar.icon(), StatusIcon::None);
}

TEST(StatusBar, CreatedEmptyAndFlatAsAChildOfTheHost)
{
    BarHost host;
    ASSERT_NE(host.widget(), nullptr);
    EXPECT_EQ(host.widget()->parentWidget(), &host.window);
    EXPECT_TRUE(host.widget()->isVisible());
    EXPECT_EQ(host.bar.text(), "");
    EXPECT_EQ(host.bar.frame(), StatusFrame::Flat);
    EXPECT_TRUE(host.widget()->icon().isNull());
}

TEST(StatusBar, LaidOutAlongTheHostsFootAfterEachResize)
{
    BarHost host;
    // Two pixels stay free at the left, right and bottom: 300 - 2 - 2 = 296 for the width and 200
    // - 2 - 20 = 178 for the top.
    EXPECT_EQ(host.widget()->geometry(), QRect(2, 178, 296, 20));
    for (QSize size : {QSize(400, 150), QSize(120, 60)}) {
        host.window.resize(size);
        host.bar.fitToHost();
        const QRect g = host.widget()->geometry();
        EXPECT_EQ(g.left(), 2);
        // QRect::right() is the last column inside the rectangle, hence the extra 1: a host 400
        // wide gives 397.
        EXPECT_EQ(g.right(), size.width() - 1 - 2);
        EXPECT_EQ(g.height(), 20);
        EXPECT_EQ(g.bottom(), size.height() - 1 - 2);
    }
}

TEST(StatusBar, DrawingTypes)
{
    BarHost host;
    const QWidget* w = host.widget();
    struct Case {
        StatusFrame border;
        QRgb top, bottom;
    };
    const Case cases[] = {
        {StatusFrame::Sunken, sys(w, colours::k3DShadow), sys(w, colours::k3DHighlight)},
        {StatusFrame::Raised, sys(w, colours::k3DHighlight), sys(w, colours::k3DShadow)},
        {StatusFrame::Flat, sys(w, colours::kButtonFace), sys(w, colours::kButtonFace)},
    };
    for (const Case& c : cases) {
        host.bar.setIconText("Pelorix", c.border, StatusIcon::None);
        const QImage image = host.image();
        // The bar is 296 x 20, so rows 0 and 19 are its outermost lines, and x = 150 keeps clear
        // of the corners. The left edge shares the colour of the top.
        EXPECT_EQ(image.pixel(150, 0), c.top) << int(c.border);
        EXPECT_EQ(image.pixel(150, 19), c.bottom) << int(c.border);
        EXPECT_EQ(image.pixel(0, 10), c.top) << int(c.border);
        EXPECT_EQ(host.bar.text(), "Pelorix");
        EXPECT_EQ(host.bar.frame(), c.border);
    }
}

TEST(StatusBar, BorderedTextsArePaintedBeforeTheCallReturns)
{
    BarHost host;
    // Works off paints still pending from the creation, which would otherwise be counted below.
    QCoreApplication::processEvents();
    PaintCounter counter;
    host.widget()->installEventFilter(&counter);
    host.bar.setIconText("wait", StatusFrame::Raised, StatusIcon::Information);
    // No events are processed between the call and this check, so the paint must have happened
    // inside the call.
    EXPECT_EQ(counter.paints, 1);
    host.bar.setIconText("hint", StatusFrame::Sunken, StatusIcon::Warning);
    EXPECT_EQ(counter.paints, 2);
    host.bar.setIconText("", StatusFrame::Flat, StatusIcon::None);
    EXPECT_EQ(counter.paints, 2); // flat: with the next paint
    EXPECT_TRUE(WaitUntil([&] { return counter.paints == 3; }));
    host.widget()->removeEventFilter(&counter);
}

TEST(StatusBar, IconSelectors)
{
    // Selector 32517 shows the application's icon. The host window has a red one of its own, so
    // the two cannot be confused.
    QApplication::setWindowIcon(solidIcon(Qt::blue));
    BarHost host;
    QWidget other;
    other.setWindowIcon(solidIcon(Qt::green));
    struct Case {
        qint32 selector;
        QWidget* parent;
        bool shown;
        QColor colour; // invalid: any
    };
    // Selector 1 takes the icon of the parent passed in, or of the host if that is null. The
    // numbers 32512 to 32517 each give an icon, while their neighbours 32511 and 32518 give none.
    const Case cases[] = {
        {0, nullptr, false, {}},
        {1, nullptr, true, QColor(Qt::red)},
        {1, &other, true, QColor(Qt::green)},
        {32512, nullptr, true, {}},
        {32513, nullptr, true, {}},
        {32514, nullptr, true, {}},
        {32515, nullptr, true, {}},
        {32516, nullptr, true, {}},
        {32517, nullptr, true, QColor(Qt::blue)},
        {2, nullptr, false, {}},
        {32511, nullptr, false, {}},
        {32518, nullptr, false, {}},
        {-1, nullptr, false, {}},
    };
    for (const Case& c : cases) {
        host.bar.setIconText("x", StatusFrame::Sunken, StatusIcon(c.selector), c.parent);
        const QPixmap& icon = host.widget()->icon();
        EXPECT_EQ(!icon.isNull(), c.shown) << c.selector;
        // The selector is reported back as it was passed, even for numbers such as 2 or -1 that
        // show no icon.
        EXPECT_EQ(host.bar.icon(), StatusIcon(c.selector));
        if (!c.shown)
            continue;
        EXPECT_EQ(icon.size(), QSize(16, 16)) << c.selector;
        if (c.colour.isValid()) {
            // Painted in front of the text.
            EXPECT_EQ(host.image().pixelColor(10, 10), c.colour) << c.selector;
        }
    }
    // The application icon is shared by the whole process, so it is cleared for the tests that
    // follow.
    QApplication::setWindowIcon(QIcon());
}

TEST(StatusBar, HundredsOfCallsHoldOneIcon)
{
    BarHost host;
    // A child object created by each call and left behind would raise this count.
    const int children = int(host.widget()->children().size());
    // 0 and 7 show no icon, so it comes and goes 100 times over. The last call has i = 599, and
    // 599 % 6 = 5 selects 7, which is why the bar ends without one.
    const qint32 selectors[] = {1, 32513, 0, 32515, 32516, 7};
    for (int i = 0; i < 600; ++i) {
        const qint32 selector = selectors[i % 6];
        host.bar.setIconText(QString::number(i), StatusFrame::Sunken, StatusIcon(selector));
        const bool expected = selector != 0 && selector != 7;
        ASSERT_EQ(!host.widget()->icon().isNull(), expected) << i;
    }
    EXPECT_EQ(int(host.widget()->children().size()), children);
    EXPECT_EQ(host.bar.text(), "599");
    EXPECT_TRUE(host.widget()->icon().isNull());
}

TEST(StatusBar, DisabledWhileTheHostsParentIsMaximised)
{
    QWidget top;
    top.resize(400, 300);
    // The host is itself a child here, because the window state that counts is that of its parent.
    auto* host = new QWidget(&top);
    host->resize(200, 100);
    StatusBar bar;
    bar.create(host);
    top.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // The window system may apply the new state late. fitToHost() must run after that, since it is
    // the call that updates whether the bar is enabled.
    ASSERT_TRUE(WaitUntil([&] { return top.isMaximized(); }));
    bar.fitToHost();
    EXPECT_FALSE(bar.widget()->isEnabled());
    top.showNormal();
    ASSERT_TRUE(WaitUntil([&] { return !top.isMaximized(); }));
    bar.fitToHost();
    EXPECT_TRUE(bar.widget()->isEnabled());
}

TEST(StatusBar, HostGoneLeavesNothingToDo)
{
    // Held by pointer so that the bar object can outlive its host and then be destroyed on its
    // own.
    auto bar = std::make_unique<StatusBar>();
    {
        QWidget host;
        host.resize(100, 50);
        bar->create(&host);
        EXPECT_NE(bar->widget(), nullptr);
    }
    EXPECT_EQ(bar->widget(), nullptr); // the bar went with its host
    bar->setIconText("late", StatusFrame::Sunken, StatusIcon::Error);
    bar->fitToHost();
    EXPECT_EQ(bar->text(), "");
    bar.reset(); // destroys no window
}

TEST(StatusBar, ReleasingTheObjectRemovesTheBar)
{
    QWidget host;
    auto bar = std::make_unique<StatusBar>();
    bar->create(&host);
    bar.reset();
    // The host is still alive, so only the reset can have removed the widget.
    EXPECT_TRUE(host.findChildren<StatusBarWidget*>().isEmpty());
}
