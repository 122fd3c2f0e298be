#include "soft_button_host.h"

#include <QPointer>
#include <QSignalSpy>

#include "support/wait_until.h"
#include <functional>

namespace
{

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
    QWidget window;
    window.setFont(test_host::crispFont());
    tlText button(QStringLiteral("tlNew"), &window);
    button.Initialise();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(button.hwnd()->size(), QSize(69, 23)); // 1035 x 345 twips
    EXPECT_EQ(button.Caption(), "tlNew");
    EXPECT_EQ(button.FocusDraw(), 0);
    EXPECT_EQ(button.FocusColor(), 0x00C0FFC0u);
    EXPECT_EQ(button.MoveColor(), 0x00FF0000u);
    EXPECT_EQ(button.DownColor(), 0x0000FF00u);
    EXPECT_EQ(button.BackColor(), 0x8000000Fu);
    EXPECT_EQ(button.ForeColor(), 0x80000012u);
    EXPECT_EQ(button.Font(), window.font());
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.MousePointer(), 0);
    EXPECT_TRUE(button.MouseIcon().isNull());

    // Later resizes are the host's.
    button.hwnd()->resize(100, 30);
    EXPECT_EQ(button.hwnd()->size(), QSize(100, 30));
}

TEST(SoftButtonProperties, CaptionRules)
{
    struct Case {
        QString current, written, shown;
        QChar accessKey;
        bool notice;
    };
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
        test_host::Host host(c.current);
        QSignalSpy spy(host.button, &tlText::propertyChanged);
        host.button->setCaption(c.written);
        EXPECT_EQ(host.button->Caption(), c.shown) << c.written.toStdString();
        EXPECT_EQ(host.button->AccessKey(), c.accessKey) << c.written.toStdString();
        EXPECT_EQ(notices(spy), c.notice ? QStringList{"C"} : QStringList{})
            << c.written.toStdString();
    }
}

TEST(SoftButtonProperties, WriteSideEffectsAndNotices)
{
    struct Case {
        const char* what;
        std::function<void(tlText&)> before;
        std::function<void(tlText&)> write;
        std::function<void(tlText&)> check;
        QStringList notices;
    };
    const Case cases[] = {
        {"DEBorder while DEMove stores 0",
         [](tlText& b) { b.setDEMove(true); },
         [](tlText& b) { b.setDEBorder(1); },
         [](tlText& b) { EXPECT_EQ(b.DEBorder(), 0); },
         {"DEB"}},
        {"DEMove true forces FocusDraw 2 and DEBorder 0",
         [](tlText& b) {
             b.setFocusDraw(0);
             b.setDEBorder(1);
         },
         [](tlText& b) { b.setDEMove(true); },
         [](tlText& b) {
             EXPECT_EQ(b.FocusDraw(), 2);
             EXPECT_EQ(b.DEBorder(), 0);
         },
         {"DEM", "FoD", "DEB"}},
        {"DEMove false restores neither",
         [](tlText& b) {
             b.setDEBorder(1);
             b.setDEMove(true);
         },
         [](tlText& b) { b.setDEMove(false); },
         [](tlText& b) {
             EXPECT_EQ(b.FocusDraw(), 2);
             EXPECT_EQ(b.DEBorder(), 0);
         },
         {"DEM"}},
        {"StyleForList true",
         [](tlText&) {},
         [](tlText& b) { b.setStyleForList(true); },
         [](tlText& b) {
             EXPECT_EQ(b.hwnd()->size(), QSize(15, 15));
             EXPECT_EQ(b.Caption(), "...");
             EXPECT_TRUE(b.DEMove());
             EXPECT_EQ(b.FocusDraw(), 2);
         },
         {"SFL", "DEM", "FoD", "DEB", "C"}},
        {"StyleForList false keeps it all",
         [](tlText& b) { b.setStyleForList(true); },
         [](tlText& b) { b.setStyleForList(false); },
         [](tlText& b) {
             EXPECT_EQ(b.hwnd()->size(), QSize(15, 15));
             EXPECT_EQ(b.Caption(), "...");
             EXPECT_TRUE(b.DEMove());
         },
         {"SFL"}},
        {"SEMode 1 labels Internet and clears the parameters",
         [](tlText& b) {
             b.setSEFile("host.example");
             b.setSEParameters("-x");
         },
         [](tlText& b) { b.setSEMode(1); },
         [](tlText& b) {
             EXPECT_EQ(b.Caption(), "Internet");
             EXPECT_EQ(b.SEParameters(), "");
             EXPECT_EQ(b.SEFile(), "host.example");
         },
         {"C", "SEP", "SEM"}},
        {"SEMode 2 labels E-mail",
         [](tlText&) {},
         [](tlText& b) { b.setSEMode(2); },
         [](tlText& b) { EXPECT_EQ(b.Caption(), "E-mail"); },
         {"C", "SEP", "SEM"}},
        {"SEMode 3 keeps the shell values",
         [](tlText& b) {
             b.setSEFile("/bin/true");
             b.setSEParameters("-x");
         },
         [](tlText& b) { b.setSEMode(3); },
         [](tlText& b) {
             EXPECT_EQ(b.Caption(), "Run-file");
             EXPECT_EQ(b.SEParameters(), "-x");
             EXPECT_EQ(b.SEFile(), "/bin/true");
         },
         {"C", "SEM"}},
        {"SEMode 0 gives the display name and clears both",
         [](tlText& b) {
             b.setSEMode(1);
             b.setSEFile("f");
         },
         [](tlText& b) { b.setSEMode(0); },
         [](tlText& b) {
             EXPECT_EQ(b.Caption(), "tlTest");
             EXPECT_EQ(b.SEFile(), "");
             EXPECT_EQ(b.SEParameters(), "");
         },
         {"C", "SEP", "SEF", "SEM"}},
        {"SEMode 9 sets nothing",
         [](tlText&) {},
         [](tlText& b) { b.setSEMode(9); },
         [](tlText& b) { EXPECT_EQ(b.Caption(), "Go"); },
         {"SEM"}},
        {"MousePointer beyond 16 bits is refused",
         [](tlText& b) { b.setMousePointer(99); },
         [](tlText& b) { EXPECT_FALSE(b.setMousePointer(40000)); },
         [](tlText& b) { EXPECT_EQ(b.MousePointer(), 99); },
         {}},
        {"MousePointer 99 shows the picture",
         [](tlText& b) { b.setMouseIcon(QPixmap(8, 8), QPoint(4, 0)); },
         [](tlText& b) { EXPECT_TRUE(b.setMousePointer(99)); },
         [](tlText& b) {
             EXPECT_EQ(b.hwnd()->cursor().shape(), Qt::BitmapCursor);
             EXPECT_EQ(b.hwnd()->cursor().hotSpot(), QPoint(4, 0));
         },
         {"MP"}},
        {"MousePointer 11 is the wait shape",
         [](tlText&) {},
         [](tlText& b) { EXPECT_TRUE(b.setMousePointer(11)); },
         [](tlText& b) { EXPECT_EQ(b.hwnd()->cursor().shape(), Qt::WaitCursor); },
         {"MP"}},
        {"plain stores",
         [](tlText&) {},
         [](tlText& b) {
             b.setFocusColor(1);
             b.setMoveColor(2);
             b.setDownColor(3);
             b.setTrueFalse(true);
             b.setHelpTools(200);
             b.setForeColor(4);
             b.setBackColor(5);
             b.setEnabled(false);
         },
         [](tlText& b) {
             EXPECT_EQ(b.HelpTools(), 200);
             EXPECT_TRUE(b.TrueFalse());
             EXPECT_FALSE(b.Enabled());
             EXPECT_FALSE(b.hwnd()->isEnabled());
         },
         {"FoC", "MC", "DC", "TF", "HT", "FC", "BC", "E"}},
    };
    for (const Case& c : cases) {
        test_host::Host host;
        c.before(*host.button);
        QSignalSpy spy(host.button, &tlText::propertyChanged);
        c.write(*host.button);
        c.check(*host.button);
        EXPECT_EQ(notices(spy), c.notices) << c.what;
    }
}

TEST(SoftButtonProperties, EnabledIsTheControlsOwnSetting)
{
    test_host::Host host;
    host.window.setEnabled(false);
    EXPECT_TRUE(host.button->Enabled());
    EXPECT_FALSE(host.surface()->isEnabled()); // a disabled host still blocks input
    host.window.setEnabled(true);
    host.button->setEnabled(false);
    EXPECT_FALSE(host.button->Enabled());
}

TEST(SoftButtonLifetime, ControlAndSurfaceGoTogether)
{
    QWidget window;
    auto* first = new tlText(QStringLiteral("a"), &window);
    auto* second = new tlText(QStringLiteral("b"), &window);
    QPointer<QWidget> surface = first->hwnd();
    delete first;
    EXPECT_TRUE(surface.isNull());
    // A surface released by the host leaves a control that still answers.
    delete second->hwnd();
    EXPECT_EQ(second->hwnd(), nullptr);
    second->setCaption(QStringLiteral("still here"));
    second->TLMM();
    EXPECT_EQ(second->Caption(), "still here");
    // The window releases the rest.
    new tlText(QStringLiteral("c"), &window);
}

TEST(SoftButtonLifetime, ClickHandlerMayReleaseTheControl)
{
    test_host::Host host;
    QPointer<QWidget> surface = host.surface();
    tlText* button = host.button;
    QObject::connect(button, &tlText::Click, [&] { delete button; });
    const QPoint c = surface->rect().center();
    QTest::mouseMove(surface, c);
    QTest::mouseClick(surface, Qt::LeftButton, {}, c);
    EXPECT_TRUE(WaitUntil([&] { return surface.isNull(); }));
}
