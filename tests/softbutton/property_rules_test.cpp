/*
 * Pins down what writing a property does to a button: the value that sticks, the other properties
 * it drags along and the keys it announces through propertyChanged. The two table-driven tests
 * build a fresh Host for each row, attach a QSignalSpy once the starting state is set, do the
 * write and compare the announced keys as an ordered list. The lifetime tests use QPointer, which
 * turns null when its object is deleted, to see when the button goes and who takes it along.
 */
#include "soft_button_host.h"

#include <QPointer>
#include <QSignalSpy>

#include "support/wait_until.h"
#include <functional>

namespace
{

// Each recorded emission is a list of arguments whose first entry is the property key, so order
// and repeats are both kept.
QStringList notices(QSignalSpy& spy)
{
    QStringList keys;
    for (const QList<QVariant>& args : spy)
        keys << args.at(0).toString();
    return keys;
}

} // namespace

TEST(SoftButtonProperties, NewControlTakesItsDefaults)
{
    // Built by hand because Host sets a font, a caption and a geometry of its own, which would
    // hide the defaults.
    QWidget window;
    // Set before the button exists, as the button's default font is expected to be the window's.
    window.setFont(test_host::crispFont());
    SoftButton button(QStringLiteral("tlNew"), &window);
    button.initialise();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At 15 twips to the pixel, 1035 / 15 = 69 and 345 / 15 = 23.
    EXPECT_EQ(button.widget()->size(), QSize(69, 23)); // 1035 x 345 twips
    EXPECT_EQ(button.caption(), "tlNew");
    EXPECT_EQ(button.focusDraw(), 0);
    EXPECT_EQ(button.focusColor(), 0x00C0FFC0u);
    EXPECT_EQ(button.hoverColor(), 0x00FF0000u);
    EXPECT_EQ(button.downColor(), 0x0000FF00u);
    EXPECT_EQ(button.backColor(), 0x8000000Fu);
    EXPECT_EQ(button.foreColor(), 0x80000012u);
    EXPECT_EQ(button.font(), window.font());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.mousePointer(), 0);
    EXPECT_TRUE(button.mouseIcon().isNull());

    // Later resizes are the host's.
    button.widget()->resize(100, 30);
    EXPECT_EQ(button.widget()->size(), QSize(100, 30));
}

TEST(SoftButtonProperties, CaptionRules)
{
    struct Case {
        QString current, written, shown;
        QChar accessKey;
        bool notice;
    };
    // The access key is the character right after the first "&", in its own letter case: "&Add"
    // gives A and "Re&move" gives m. A null QChar stands for no key.
    const Case cases[] = {
        // Letter case only: no change at all, the old caption stays.
        {"&Start", "&START", "&Start", QChar('S'), false},
        {"&Start", "Stop", "Stop", QChar(), true},
        {"x", "&Add", "&Add", QChar('A'), true},
        {"x", "Re&move", "Re&move", QChar('m'), true},
        {"x", "End&", "End&", QChar(), true},        // "&" last: no access key
        {"x", "&&Both", "&&Both", QChar('&'), true}, // doubled: the second "&"
        {"x", "a&b&c", "a&b&c", QChar('b'), true},   // the first "&" counts
    };
    for (const Case& c : cases) {
        // Host writes the starting caption in its constructor, before the spy exists, so that
        // write is not counted.
        test_host::Host host(c.current);
        QSignalSpy spy(host.button, &SoftButton::propertyChanged);
        host.button->setCaption(c.written);
        EXPECT_EQ(host.button->caption(), c.shown) << c.written.toStdString();
        EXPECT_EQ(host.button->accessKey(), c.accessKey) << c.written.toStdString();
        EXPECT_EQ(notices(spy), c.notice ? QStringList{"C"} : QStringList{})
            << c.written.toStdString();
    }
}

TEST(SoftButtonProperties, WriteSideEffectsAndNotices)
{
    struct Case {
        const char* what;
        // Brings the button into its starting state unobserved; the notices expected below belong
        // to the write step alone.
        std::function<void(SoftButton&)> before;
        std::function<void(SoftButton&)> write;
        std::function<void(SoftButton&)> check;
        QStringList notices;
    };
    // A notice does not mean that the value changed: in the first row DEBorder is 0 before and
    // after the write, and DEB is still announced.
    const Case cases[] = {
        {"DEBorder while DEMove stores 0",
         [](SoftButton& b) { b.setEdgeOnHover(true); },
         [](SoftButton& b) { b.setEdgeBorder(1); },
         [](SoftButton& b) { EXPECT_EQ(b.edgeBorder(), 0); },
         {"DEB"}},
        {"DEMove true forces FocusDraw 2 and DEBorder 0",
         [](SoftButton& b) {
             // Both start away from the forced values, so the 2 and 0 checked below can only come
             // from the write.
             b.setFocusDraw(0);
             b.setEdgeBorder(1);
         },
         [](SoftButton& b) { b.setEdgeOnHover(true); },
         [](SoftButton& b) {
             EXPECT_EQ(b.focusDraw(), 2);
             EXPECT_EQ(b.edgeBorder(), 0);
         },
         {"DEM", "FoD", "DEB"}},
        {"DEMove false restores neither",
         [](SoftButton& b) {
             // The border has to be set first, because with DEMove on it would be stored as 0. The
             // 1 is then lost for good; turning DEMove off does not bring it back.
             b.setEdgeBorder(1);
             b.setEdgeOnHover(true);
         },
         [](SoftButton& b) { b.setEdgeOnHover(false); },
         [](SoftButton& b) {
             EXPECT_EQ(b.focusDraw(), 2);
             EXPECT_EQ(b.edgeBorder(), 0);
         },
         {"DEM"}},
        {"StyleForList true",
         [](SoftButton&) {},
         [](SoftButton& b) { b.setStyleForList(true); },
         [](SoftButton& b) {
             // One write sets off a chain: SFL is announced first, then DEMove with the FocusDraw
             // and DEBorder it forces, and the caption last.
             EXPECT_EQ(b.widget()->size(), QSize(15, 15));
             EXPECT_EQ(b.caption(), "...");
             EXPECT_TRUE(b.edgeOnHover());
             EXPECT_EQ(b.focusDraw(), 2);
         },
         {"SFL", "DEM", "FoD", "DEB", "C"}},
        {"StyleForList false keeps it all",
         [](SoftButton& b) { b.setStyleForList(true); },
         [](SoftButton& b) { b.setStyleForList(false); },
         [](SoftButton& b) {
             // Turning the style off undoes nothing, so SFL is the only notice.
             EXPECT_EQ(b.widget()->size(), QSize(15, 15));
             EXPECT_EQ(b.caption(), "...");
             EXPECT_TRUE(b.edgeOnHover());
         },
         {"SFL"}},
        {"SEMode 1 labels Internet and clears the parameters",
         [](SoftButton& b) {
             // Both shell values are filled so that the check can tell the one that is cleared
             // from the one that stays.
             b.setShellFile("host.example");
             b.setShellParameters("-x");
         },
         [](SoftButton& b) { b.setShellMode(1); },
         [](SoftButton& b) {
             // The mode's own key is announced last, after the properties it changed, whereas
             // DEMove announces its own key first.
             EXPECT_EQ(b.caption(), "Internet");
             EXPECT_EQ(b.shellParameters(), "");
             EXPECT_EQ(b.shellFile(), "host.example");
         },
         {"C", "SEP", "SEM"}},
        {"SEMode 2 labels E-mail",
         [](SoftButton&) {},
         [](SoftButton& b) { b.setShellMode(2); },
         [](SoftButton& b) { EXPECT_EQ(b.caption(), "E-mail"); },
         {"C", "SEP", "SEM"}},
        {"SEMode 3 keeps the shell values",
         [](SoftButton& b) {
             b.setShellFile("/bin/true");
             b.setShellParameters("-x");
         },
         [](SoftButton& b) { b.setShellMode(3); },
         [](SoftButton& b) {
             EXPECT_EQ(b.caption(), "Run-file");
             // Mode 3 leaves the parameters alone, so SEP is missing from the notices.
             EXPECT_EQ(b.shellParameters(), "-x");
             EXPECT_EQ(b.shellFile(), "/bin/true");
         },
         {"C", "SEM"}},
        {"SEMode 0 gives the display name and clears both",
         [](SoftButton& b) {
             b.setShellMode(1);
             b.setShellFile("f");
         },
         [](SoftButton& b) { b.setShellMode(0); },
         [](SoftButton& b) {
             // The display name is the first constructor argument, "tlTest" in Host, and it
             // replaces the label that mode 1 had set.
             EXPECT_EQ(b.caption(), "tlTest");
             EXPECT_EQ(b.shellFile(), "");
             EXPECT_EQ(b.shellParameters(), "");
         },
         {"C", "SEP", "SEF", "SEM"}},
        {"SEMode 9 sets nothing",
         [](SoftButton&) {},
         [](SoftButton& b) { b.setShellMode(9); },
         [](SoftButton& b) { EXPECT_EQ(b.caption(), "Go"); },
         {"SEM"}},
        {"MousePointer beyond 16 bits is refused",
         [](SoftButton& b) { b.setMousePointer(99); },
         [](SoftButton& b) { EXPECT_FALSE(b.setMousePointer(40000)); },
         [](SoftButton& b) { EXPECT_EQ(b.mousePointer(), 99); },
         {}},
        {"MousePointer 99 shows the picture",
         [](SoftButton& b) { b.setMouseIcon(QPixmap(8, 8), QPoint(4, 0)); },
         [](SoftButton& b) { EXPECT_TRUE(b.setMousePointer(99)); },
         [](SoftButton& b) {
             // Qt reports BitmapCursor for a cursor made from a pixmap; the hot spot ties it to
             // the picture set in the first step.
             EXPECT_EQ(b.widget()->cursor().shape(), Qt::BitmapCursor);
             EXPECT_EQ(b.widget()->cursor().hotSpot(), QPoint(4, 0));
         },
         {"MP"}},
        {"MousePointer 11 is the wait shape",
         [](SoftButton&) {},
         [](SoftButton& b) { EXPECT_TRUE(b.setMousePointer(11)); },
         [](SoftButton& b) { EXPECT_EQ(b.widget()->cursor().shape(), Qt::WaitCursor); },
         {"MP"}},
        {"plain stores",
         [](SoftButton&) {},
         [](SoftButton& b) {
             // None of these writes touches another property, so eight writes give eight notices
             // in the order of the calls.
             b.setFocusColor(1);
             b.setHoverColor(2);
             b.setDownColor(3);
             b.setTrueFalse(true);
             // 200 fits an unsigned byte but not a signed one, where it would come back as -56.
             b.setHelpTools(200);
             b.setForeColor(4);
             b.setBackColor(5);
             b.setEnabled(false);
         },
         [](SoftButton& b) {
             EXPECT_EQ(b.helpTools(), 200);
             EXPECT_TRUE(b.trueFalse());
             EXPECT_FALSE(b.isEnabled());
             // The setting must also reach the state Qt uses to block input, not just the button's
             // own getter.
             EXPECT_FALSE(b.widget()->isEnabled());
         },
         {"FoC", "MC", "DC", "TF", "HT", "FC", "BC", "E"}},
    };
    for (const Case& c : cases) {
        test_host::Host host;
        c.before(*host.button);
        // Attached only now, or the notices of the preparation would stand in front of the
        // expected ones.
        QSignalSpy spy(host.button, &SoftButton::propertyChanged);
        c.write(*host.button);
        c.check(*host.button);
        EXPECT_EQ(notices(spy), c.notices) << c.what;
    }
}

TEST(SoftButtonProperties, EnabledIsTheControlsOwnSetting)
{
    test_host::Host host;
    host.window.setEnabled(false);
    EXPECT_TRUE(host.button->isEnabled());
    // surface() returns the button as a QWidget pointer, so this asks for Qt's effective state,
    // which also depends on the parent. The call above asks the same object through SoftButton and
    // gets its own setting.
    EXPECT_FALSE(host.surface()->isEnabled()); // a disabled host still blocks input
    host.window.setEnabled(true);
    host.button->setEnabled(false);
    EXPECT_FALSE(host.button->isEnabled());
}

TEST(SoftButtonLifetime, ButtonIsItsOwnWidget)
{
    auto* window = new QWidget;
    auto* first = new SoftButton(QStringLiteral("a"), window);
    QPointer<SoftButton> second = new SoftButton(QStringLiteral("b"), window);
    QPointer<QWidget> widget = first->widget();
    // The button and its widget are one object, so deleting the button must also clear this guard.
    EXPECT_EQ(widget, first);
    delete first;
    EXPECT_TRUE(widget.isNull());
    // An unshown button still answers.
    second->setCaption(QStringLiteral("still here"));
    second->refreshHover();
    EXPECT_EQ(second->caption(), "still here");
    // The window releases the rest.
    delete window;
    // Qt deletes children with their parent. The first button left the window's child list when it
    // was deleted above, so it is not released twice.
    EXPECT_TRUE(second.isNull());
}

TEST(SoftButtonLifetime, ClickHandlerMayReleaseTheControl)
{
    test_host::Host host;
    // A guarded pointer, since host.button and host.surface() dangle once the handler has run.
    QPointer<QWidget> surface = host.surface();
    SoftButton* button = host.button;
    // Deletes the sender while its own signal is being emitted, so the code that emits clicked
    // must not touch the button afterwards.
    QObject::connect(button, &SoftButton::clicked, [&] { delete button; });
    const QPoint c = surface->rect().center();
    QTest::mouseMove(surface, c);
    QTest::mouseClick(surface, Qt::LeftButton, {}, c);
    EXPECT_TRUE(WaitUntil([&] { return surface.isNull(); }));
}
