// The soft button's window: it paints what its model says and hands the
// model the mouse and the keyboard, as the system sends them.
#include "window_picture.h"

#include "softbutton/colour_values.h"
#include "softbutton/edge_styles.h"
#include "softbutton/win32/soft_button.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

using namespace win32_tests;

// count() matches a colour exactly, so face, caption and hover each need a value of their own to
// be told apart in a picture.
constexpr COLORREF kBack = RGB(200, 200, 200);
// Apart from every colour the edges are drawn in.
constexpr COLORREF kFore = RGB(128, 0, 0);
constexpr COLORREF kHover = RGB(0, 0, 255);

// Mouse messages carry x in the low word and y in the high word, in client coordinates. In the 80
// by 30 button (40, 15) is the middle, and (200, 100) lies outside.
LPARAM at(int x, int y)
{
    return MAKELPARAM(x, y);
}

// The tests send their messages from the thread that made the windows, so each SendMessageW has
// been handled when it returns. That is why results can be checked on the next line without a
// message loop.
class SoftButtonTest : public ::testing::Test
{
protected:
    SoftButtonTest()
    {
        m_host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        m_button.setBackColour(kBack);
        m_button.setForeColour(kFore);
        m_button.setHoverColour(kHover);
        m_button.setDownColour(RGB(0, 255, 0));
        m_button.setCaption(u"START");
        m_button.setHandlers({.clicked = [this] { ++m_clicks; },
                              .hoverChanged = [this](bool inside) { m_hover.push_back(inside); },
                              .shellRequestFailed =
                                  [this](unsigned long code) { m_shellFailures.push_back(code); }});
        // The rectangle gives a client area of 90 - 10 = 80 by 40 - 10 = 30 pixels, on which the
        // sizes and points in the tests rest.
        m_button.create(m_host, 7, RECT{10, 10, 90, 40});
    }
    // The host goes in the destructor's body, before any member is destroyed, so whatever its
    // teardown sends still finds m_button and the members its handlers write to.
    ~SoftButtonTest() override { DestroyWindow(m_host); }

    HWND m_host;
    SoftButton m_button{u"startStop"};
    int m_clicks = 0;
    // One entry for each report, in order, so a repeated or missing report shows as well as a
    // wrong one.
    std::vector<bool> m_hover;
    std::vector<unsigned long> m_shellFailures;
};

TEST_F(SoftButtonTest, PaintsItsFaceCaptionAndRaisedEdge)
{
    const Picture picture = pictureOfClient(m_button.window());
    ASSERT_EQ(picture.width, 80);
    ASSERT_EQ(picture.height, 30);
    EXPECT_GT(picture.count(kBack), picture.width * picture.height / 2);
    EXPECT_GT(picture.count(kFore), 10); // the caption's letters
    // The thin raised edge: light at the top left, dark at the bottom right.
    const auto colourAt = [&picture](int x, int y) {
        // The picture holds 0x00RRGGBB and RGB() builds a COLORREF with red lowest, so the
        // channels are taken apart before the comparison with kBack.
        const std::uint32_t p = picture.at(x, y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // Row 15 is half way down; columns 0 and 79 are the first and last of the 80.
    EXPECT_NE(colourAt(0, 15), kBack);
    EXPECT_NE(colourAt(79, 15), kBack);
    EXPECT_NE(colourAt(0, 15), colourAt(79, 15));
}

TEST_F(SoftButtonTest, HoverShowsTheHoverColourAndAClickIsReported)
{
    SendMessageW(m_button.window(), WM_MOUSEMOVE, 0, at(40, 15));
    ASSERT_EQ(m_hover, std::vector<bool>{true});
    EXPECT_TRUE(m_button.model().hovering());
    EXPECT_GT(pictureOfClient(m_button.window()).count(kHover), 10);
    // No pixel keeps the normal caption colour: hovering replaces it rather than adding to it.
    EXPECT_EQ(pictureOfClient(m_button.window()).count(kFore), 0);

    SendMessageW(m_button.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(40, 15));
    EXPECT_TRUE(m_button.model().pressed());
    // The capture keeps mouse messages coming to the button while the pointer is elsewhere; the
    // release must give it back.
    EXPECT_EQ(GetCapture(), m_button.window());
    EXPECT_EQ(m_clicks, 0);
    SendMessageW(m_button.window(), WM_LBUTTONUP, 0, at(40, 15));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(m_button.model().pressed());
    EXPECT_NE(GetCapture(), m_button.window());
}

// A target that the shell cannot open is reported with the system's code
// for the reason, so that the window can say why nothing opened.
TEST_F(SoftButtonTest, AShellRequestThatOpensNothingIsReportedWithItsReason)
{
    m_button.setShellMode(3);
    m_button.setShellFile(u"C:\\pelorix-no-such-folder\\no-such-file.pelorix");
    SendMessageW(m_button.window(), WM_MOUSEMOVE, 0, at(40, 15));
    SendMessageW(m_button.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(40, 15));
    SendMessageW(m_button.window(), WM_LBUTTONUP, 0, at(40, 15));
    ASSERT_EQ(m_shellFailures.size(), 1u);
    EXPECT_NE(m_shellFailures[0], 0u);
    // The failed request is reported in place of the click, not beside it.
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(SoftButtonTest, APressLetGoOutsideIsNoClick)
{
    SendMessageW(m_button.window(), WM_MOUSEMOVE, 0, at(40, 15));
    SendMessageW(m_button.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(40, 15));
    // Held, the button sees the moves outside it.
    SendMessageW(m_button.window(), WM_MOUSEMOVE, MK_LBUTTON, at(200, 100));
    SendMessageW(m_button.window(), WM_LBUTTONUP, 0, at(200, 100));
    EXPECT_EQ(m_clicks, 0);
    // The captured move outside reports the end of the hover, and the release adds no third entry.
    EXPECT_EQ(m_hover, (std::vector<bool>{true, false}));
}

TEST_F(SoftButtonTest, SpaceAndEnterClickWhenFocused)
{
    SetFocus(m_button.window());
    SendMessageW(m_button.window(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(m_button.model().pressed());
    SendMessageW(m_button.window(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(m_clicks, 1);
    // Space clicks when it is let go, but Enter clicks on the key down alone: the count goes from
    // 1 to 2 with no WM_KEYUP.
    SendMessageW(m_button.window(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(SoftButtonTest, ADisabledButtonTakesNoInputAndShowsItsCaptionEmbossed)
{
    m_button.setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(m_button.window()));
    const Picture picture = pictureOfClient(m_button.window());
    EXPECT_EQ(picture.count(kFore), 0);
    EXPECT_GT(picture.count(GetSysColor(COLOR_3DSHADOW)), 10);
}

TEST_F(SoftButtonTest, ShowsTheHandPointer)
{
    m_button.setMousePointer(99);
    SendMessageW(m_button.window(), WM_SETCURSOR, WPARAM(m_button.window()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursorW returns a shared handle for a system cursor, so comparing handles is enough.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

} // namespace
