/*
 * Checks the button's painting pixel by pixel. A test brings a Host into a state through property
 * setters, focus changes or simulated mouse and key events, takes the picture from host.image()
 * and compares it with expected colours. Caption tests look for the box that holds a given text
 * colour, first at rest and then after the change, so they depend on the distance between two
 * boxes and not on fixed glyph positions.
 */
#include "soft_button_host.h"

#include "softbutton/qt/edge_painter.h"

#include <QApplication>

#include <cstdlib>

using test_host::Host;
using test_host::sys;

namespace
{

// expectEdge reads pixels at these sizes, so the host must create the button as exactly 69 by 23;
// otherwise W - 1 and H - 1 miss the last column and row.
constexpr int W = 69;
constexpr int H = 23;

const QColor kFace = sys(colours::kButtonFace);
const QColor kHi = sys(colours::k3DHighlight);
const QColor kLight = sys(colours::k3DLight);
const QColor kShadow = sys(colours::k3DShadow);
const QColor kDark = sys(colours::k3DDarkShadow);
const QColor kButtonText = sys(colours::kButtonText);
// No test sets these three, so they have to equal the colours the button has by default for the
// caption while hovered, the caption while pressed and the focus line.
const QColor kMove(0, 0, 255);
const QColor kDown(0, 255, 0);
const QColor kFocusGreen(192, 255, 192);

// Columns 4 to 64 and rows 4 to 18: the edge lines and the dotted rectangle at 3 stay outside, so
// their colours are not taken for caption pixels.
const QRect kCaptionArea(4, 4, W - 8, H - 8);

void hover(Host& host)
{
    QTest::mouseMove(host.surface(), host.surface()->rect().center());
}

void press(Host& host)
{
    // The move has to come first: after a click, a press without a move in between shows the fore
    // colour instead of kDown.
    hover(host);
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, host.surface()->rect().center());
}

// The colours of the outer and inner lines at the top left and the bottom
// right, read along the middle of the top and bottom sides.
struct EdgeLook {
    QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};

EdgeLook edgeOf(const QImage& image, int w, int h)
{
    // For 69 by 23 this reads column 34 at rows 0, 1, 22 and 21. The middle column keeps clear of
    // the corners, where the lines of two sides meet.
    return {image.pixelColor(w / 2, 0), image.pixelColor(w / 2, 1), image.pixelColor(w / 2, h - 1),
            image.pixelColor(w / 2, h - 2)};
}

void expectEdge(const QImage& image, const EdgeLook& expected, const char* what)
{
    const EdgeLook seen = edgeOf(image, W, H);
    EXPECT_EQ(seen.outerTopLeft, expected.outerTopLeft) << what;
    EXPECT_EQ(seen.innerTopLeft, expected.innerTopLeft) << what;
    EXPECT_EQ(seen.outerBottomRight, expected.outerBottomRight) << what;
    EXPECT_EQ(seen.innerBottomRight, expected.innerBottomRight) << what;
    // Left and right sides agree with top and bottom.
    EXPECT_EQ(image.pixelColor(0, H / 2), expected.outerTopLeft) << what;
    EXPECT_EQ(image.pixelColor(W - 1, H / 2), expected.outerBottomRight) << what;
}

} // namespace

TEST(SoftButtonDrawing, EdgeOfEachStyleAtRestAndPressed)
{
    struct Case {
        qint32 border;
        EdgeLook rest, pressed;
    };
    // Pressing swaps the pairs of the two sides: style 1 goes from kHi, kLight and kDark, kShadow
    // to kDark, kShadow and kHi, kLight. Style 7 draws no edge either, like 3.
    const Case cases[] = {
        // A single soft outer line, dark when pressed.
        {0, {kHi, kFace, kDark, kFace}, {kDark, kFace, kHi, kFace}},
        // The double edge of a classic push button.
        {1, {kHi, kLight, kDark, kShadow}, {kDark, kShadow, kHi, kLight}},
        // A single hard inner line, a sunken outer one when pressed.
        {2, {kHi, kFace, kShadow, kFace}, {kShadow, kFace, kHi, kFace}},
        // No edge at all.
        {3, {kFace, kFace, kFace, kFace}, {kFace, kFace, kFace, kFace}},
        {7, {kFace, kFace, kFace, kFace}, {kFace, kFace, kFace, kFace}},
    };
    for (const Case& c : cases) {
        Host host;
        host.button->setEdgeBorder(c.border);
        expectEdge(host.image(), c.rest, "rest");
        hover(host);
        if (c.border >= 3)
            expectEdge(host.image(), c.rest, "hover");
        press(host);
        expectEdge(host.image(), c.pressed, "pressed");
    }
}

TEST(SoftButtonDrawing, CornersBelongToTheBottomRightLines)
{
    Host host;
    const QImage image = host.image();
    // The top right and bottom left pixels lie on lines of both sides; the dark colour must win
    // there, which leaves the highlight only the top left corner.
    EXPECT_EQ(image.pixelColor(0, 0), kHi);
    EXPECT_EQ(image.pixelColor(W - 1, 0), kDark);
    EXPECT_EQ(image.pixelColor(0, H - 1), kDark);
    EXPECT_EQ(image.pixelColor(W - 1, H - 1), kDark);
}

TEST(SoftButtonDrawing, CaptionColourAndOffsetFollowTheState)
{
    Host host(QStringLiteral("Go"));
    const QRect rest = test_host::boundsOf(host.image(), kCaptionArea, kButtonText);
    ASSERT_FALSE(rest.isNull()) << "the caption is drawn in the system button text colour";

    hover(host);
    QImage image = host.image();
    EXPECT_EQ(test_host::boundsOf(image, kCaptionArea, kMove), rest);
    EXPECT_FALSE(test_host::hasColour(image, kCaptionArea, kButtonText));

    press(host);
    image = host.image();
    EXPECT_EQ(test_host::boundsOf(image, kCaptionArea, kDown), rest.translated(1, 1));

    // Releasing shows the resting look again, with no trace of the press.
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, host.surface()->rect().center());
    // The pointer is still over the button, yet the whole picture must equal that of an untouched
    // host, because the release also ends the hover state.
    Host fresh(QStringLiteral("Go"));
    EXPECT_EQ(host.image(), fresh.image());
}

TEST(SoftButtonDrawing, SecondPressWithoutMovingShowsForeColorPressed)
{
    Host host(QStringLiteral("Go"));
    const QRect rest = test_host::boundsOf(host.image(), kCaptionArea, kButtonText);
    hover(host);
    QTest::mouseClick(host.surface(), Qt::LeftButton, {}, host.surface()->rect().center());
    // The release inside mouseClick ended the hover state and no move renewed it. The second press
    // therefore still pushes the caption by one pixel and sinks the edge, but keeps the button
    // text colour.
    QTest::mousePress(host.surface(), Qt::LeftButton, {}, host.surface()->rect().center());
    const QImage image = host.image();
    EXPECT_EQ(test_host::boundsOf(image, kCaptionArea, kButtonText), rest.translated(1, 1));
    expectEdge(image, {kDark, kFace, kHi, kFace}, "sunken");
}

TEST(SoftButtonDrawing, SpaceHeldShowsThePressedLook)
{
    Host host(QStringLiteral("Go"));
    const QRect rest = test_host::boundsOf(host.image(), kCaptionArea, kButtonText);
    host.surface()->setFocus();
    QTest::keyPress(host.surface(), Qt::Key_Space);
    const QImage image = host.image();
    EXPECT_EQ(test_host::boundsOf(image, kCaptionArea, kDown), rest.translated(1, 1));
    expectEdge(image, {kDark, kFace, kHi, kFace}, "sunken");
    QTest::keyRelease(host.surface(), Qt::Key_Space);
}

TEST(SoftButtonDrawing, FocusLineAlongRightAndBottomWithTheEdgeInside)
{
    Host host;
    host.surface()->setFocus();
    QApplication::setActiveWindow(&host.window);
    ASSERT_TRUE(host.surface()->hasFocus());
    const QImage image = host.image();
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(image.pixelColor(W - 1, y), kFocusGreen) << y;
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(image.pixelColor(x, H - 1), kFocusGreen) << x;
    // The line takes column 68 and row 22, so the dark edge moves in to column 67 and row 21,
    // while the highlight stays at the top left.
    EXPECT_EQ(image.pixelColor(W - 2, H / 2), kDark);
    EXPECT_EQ(image.pixelColor(W / 2, H - 2), kDark);
    EXPECT_EQ(image.pixelColor(0, 0), kHi);

    // Pressed: no focus mark.
    press(host);
    EXPECT_NE(host.image().pixelColor(W - 1, H / 2), kFocusGreen);
}

TEST(SoftButtonDrawing, DottedFocusRectangleIsInvertedInside)
{
    Host host{QString()};
    host.button->setFocusDraw(1);
    host.surface()->setFocus();
    const QImage image = host.image();
    const QColor inverted(255 - kFace.red(), 255 - kFace.green(), 255 - kFace.blue());
    // The rectangle starts 3 pixels inside, and its dots fall where x + y is even: 3 + 3 and 5 + 3
    // are inverted, 4 + 3 keeps the face colour.
    EXPECT_EQ(image.pixelColor(3, 3), inverted);
    EXPECT_EQ(image.pixelColor(4, 3), kFace);
    EXPECT_EQ(image.pixelColor(5, 3), inverted);
    EXPECT_EQ(image.pixelColor(3, 5), inverted);
    EXPECT_EQ(image.pixelColor(W - 5, 4), kFace); // every other pixel
    // Focus styles without a mark.
    for (qint32 style : {2, 3}) {
        host.button->setFocusDraw(style);
        const QImage plain = host.image();
        EXPECT_EQ(plain.pixelColor(3, 3), kFace);
        EXPECT_EQ(plain.pixelColor(W - 1, H / 2), kDark);
    }
}

// Once the keyboard moves the focus, the dotted rectangle shows whatever
// the stored style; a click's focus shows the style alone.
TEST(SoftButtonDrawing, KeyboardFocusShowsTheDottedRectangleWhateverTheStyle)
{
    const QColor inverted(255 - kFace.red(), 255 - kFace.green(), 255 - kFace.blue());
    for (qint32 style : {0, 2, 3}) {
        SCOPED_TRACE(style);
        Host host{QString()};
        host.button->setFocusDraw(style);
        host.surface()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(host.surface()->hasFocus());
        EXPECT_EQ(host.image().pixelColor(3, 3), kFace);
        // The focus has to leave first: giving it to a widget that already has it sends no new
        // focus event, and the Tab reason would not arrive.
        host.focusSink->setFocus();
        host.surface()->setFocus(Qt::TabFocusReason);
        const QImage image = host.image();
        EXPECT_EQ(image.pixelColor(3, 3), inverted);
        EXPECT_EQ(image.pixelColor(4, 3), kFace);
        EXPECT_EQ(image.pixelColor(W - 4, H - 4), inverted);
        // Style 0 keeps its line beside it.
        EXPECT_EQ(image.pixelColor(W - 1, H / 2) == kFocusGreen, style == 0);
    }
}

TEST(SoftButtonDrawing, DisabledCaptionIsEmbossedWithTheNormalEdge)
{
    Host host(QStringLiteral("Go"));
    const QRect rest = test_host::boundsOf(host.image(), kCaptionArea, kButtonText);
    host.button->setEnabled(false);
    const QImage image = host.image();
    EXPECT_FALSE(test_host::hasColour(image, kCaptionArea, kButtonText));
    const QRect dark = test_host::boundsOf(image, kCaptionArea, kShadow);
    // The light copy lies one pixel to the right and below, so the searched area grows by one
    // pixel on those sides.
    const QRect light = test_host::boundsOf(image, kCaptionArea.adjusted(0, 0, 1, 1), kHi);
    EXPECT_EQ(dark.topLeft(), rest.topLeft());
    EXPECT_EQ(light.bottomRight(), rest.bottomRight() + QPoint(1, 1));
    expectEdge(image, {kHi, kFace, kDark, kFace}, "disabled");
}

TEST(SoftButtonDrawing, DeMoveDrawsTheEdgeOnlyWhileHovered)
{
    Host host;
    host.button->setEdgeOnHover(true);
    expectEdge(host.image(), {kFace, kFace, kFace, kFace}, "rest");
    hover(host);
    // The hover edge has kShadow at the bottom right, where the permanent edge has kDark; pressing
    // swaps its two colours.
    expectEdge(host.image(), {kHi, kFace, kShadow, kFace}, "hover");
    press(host);
    expectEdge(host.image(), {kShadow, kFace, kHi, kFace}, "pressed");
    // The release repaint of a click shows no edge.
    QTest::mouseRelease(host.surface(), Qt::LeftButton, {}, host.surface()->rect().center());
    expectEdge(host.image(), {kFace, kFace, kFace, kFace}, "released");
}

TEST(SoftButtonDrawing, CaptionIsCentredWithHalvesToEven)
{
    Host host(QStringLiteral("Go"));
    const QSize text = edges::captionSize(test_host::crispFont(), QStringLiteral("Go"));
    const auto left = [&](int width) {
        host.surface()->resize(width, H);
        return test_host::boundsOf(host.image(), QRect(0, 1, width, H - 2), kButtonText).left();
    };
    const int five = left(text.width() + 5);  // 2.5 gives 2
    const int seven = left(text.width() + 7); // 3.5 gives 4
    // Taking the difference cancels the gap between the caption's origin and its first inked
    // column. Rounding halves up would give 3 and 4, cutting them off 2 and 3, both a difference
    // of 1.
    EXPECT_EQ(seven - five, 2);
    EXPECT_EQ(edges::captionOrigin(QSize(text.width() + 5, 20), text).x(), 2);
    EXPECT_EQ(edges::captionOrigin(QSize(text.width() + 7, 20), text).x(), 4);
}

TEST(SoftButtonDrawing, AmpersandHiddenAndAccessCharacterUnderlined)
{
    Host plain(QStringLiteral("Go"));
    Host marked(QStringLiteral("&Go"));
    const QRect a = test_host::boundsOf(plain.image(), kCaptionArea, kButtonText);
    const QRect b = test_host::boundsOf(marked.image(), kCaptionArea, kButtonText);
    // About the same place and width: the "&" takes no room (it would add
    // several pixels); the underline adds rows below.
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_EQ(a.top(), b.top());
    EXPECT_GT(b.bottom(), a.bottom());
}

TEST(SoftButtonDrawing, FontChangedInPlaceShowsFromTheNextRepaint)
{
    Host host(QStringLiteral("Go"));
    const QImage before = host.image();
    // The font is changed through the object that font() gives out, with no setter of the button
    // called, so the next picture has to take the change up by itself.
    host.button->font().setUnderline(true);
    const QRect a = test_host::boundsOf(before, kCaptionArea, kButtonText);
    const QRect b = test_host::boundsOf(host.image(), kCaptionArea, kButtonText);
    EXPECT_GT(b.bottom(), a.bottom());
}

TEST(SoftButtonDrawing, ColoursGivenAsRgbAndSystemValues)
{
    Host host(QStringLiteral("Go"));
    host.button->setForeColor(colours::rgb(255, 0, 128));
    host.button->setBackColor(colours::system(colours::kWindow));
    const QImage image = host.image();
    EXPECT_TRUE(test_host::hasColour(image, kCaptionArea, QColor(255, 0, 128)));
    // Row 3 lies inside the two edge lines and above the caption area, so it shows the bare
    // background.
    EXPECT_EQ(image.pixelColor(W / 2, 3), sys(colours::kWindow));
}
