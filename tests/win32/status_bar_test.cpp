// The status bar on the system's control: the text, the frame as the
// control's drawing type, and the icon each kind names.
#include "statusbar/win32/status_bar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

namespace
{

// A plain top-level window to host the bar.
class HostWindow
{
public:
    HostWindow()
    {
        // Registers the common control classes that include the status bar's, which must exist
        // before a bar can be created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        // STATIC is a class the system itself provides, so the host needs neither a registration
        // nor a window procedure of its own.
        m_window = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   600, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~HostWindow() { DestroyWindow(m_window); }
    HWND window() const { return m_window; }

private:
    HWND m_window;
};

struct ShownCase {
    const char* name;
    StatusFrame frame;
    StatusIcon icon;
    // Zero is the control's default, a sunken border.
    UINT drawingType; // as the control reports it
    bool hasIcon;
};

class StatusBarShows : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P(StatusBarShows, TextFrameAndIcon)
{
    const ShownCase& shown = GetParam();
    HostWindow host;
    // Declared after the host, so it is destroyed while its parent window still exists.
    StatusBar bar;
    ASSERT_NE(bar.create(host.window(), nullptr), nullptr);
    bar.setIconText("Kopíruji soubory", shown.frame, shown.icon);
    EXPECT_EQ(bar.text(), L"Kopíruji soubory");
    EXPECT_EQ(bar.frame(), shown.frame);
    EXPECT_EQ(bar.icon(), shown.icon);
    // The low word of the answer is the text's length and the high word its drawing type, so one
    // message serves for the frame check.
    const LRESULT lengthAndType = SendMessageW(bar.window(), SB_GETTEXTLENGTHW, 0, 0);
    EXPECT_EQ(HIWORD(lengthAndType) & (SBT_NOBORDERS | SBT_POPOUT), shown.drawingType);
    const auto icon = reinterpret_cast<HICON>(SendMessageW(bar.window(), SB_GETICON, 0, 0));
    EXPECT_EQ(icon != nullptr, shown.hasIcon);
    EXPECT_EQ(icon, bar.shownIcon());
    // GetIconInfo makes new bitmaps that the caller must delete; the icon itself is left alone. A
    // monochrome icon has no colour bitmap, and its mask is twice as high but equally wide, so
    // only the width is compared: 16 at 96 dpi, 24 at 144.
    if (icon) {
        ICONINFO information{};
        ASSERT_TRUE(GetIconInfo(icon, &information));
        BITMAP picture{};
        GetObjectW(information.hbmColor ? information.hbmColor : information.hbmMask,
                   sizeof(picture), &picture);
        EXPECT_EQ(picture.bmWidth, MulDiv(16, int(GetDpiForWindow(host.window())), 96));
        DeleteObject(information.hbmColor);
        DeleteObject(information.hbmMask);
    }
}

// UnknownKind passes a value outside the named kinds: icon() must still return it while the
// control shows no icon.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StatusBarShows,
    ::testing::Values(ShownCase{"SunkenError", StatusFrame::Sunken, StatusIcon::Error, 0, true},
                      ShownCase{"RaisedWarning", StatusFrame::Raised, StatusIcon::Warning,
                                SBT_POPOUT, true},
                      ShownCase{"FlatInformation", StatusFrame::Flat, StatusIcon::Information,
                                SBT_NOBORDERS, true},
                      ShownCase{"SunkenNone", StatusFrame::Sunken, StatusIcon::None, 0, false},
                      ShownCase{"UnknownKind", StatusFrame::Sunken, StatusIcon(7), 0, false}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// The window rectangle comes in screen coordinates and is mapped as two points into the host's
// client area, where it can be compared with the client's edges. Margin and height are scaled from
// 96 dpi by the host's own dpi.
TEST(StatusBarPlace, LiesAlongTheHostsFootInsideTheMargin)
{
    HostWindow host;
    StatusBar bar;
    bar.create(host.window(), nullptr);
    RECT client;
    GetClientRect(host.window(), &client);
    RECT place;
    GetWindowRect(bar.window(), &place);
    MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&place), 2);
    const int dpi = int(GetDpiForWindow(host.window()));
    const int margin = MulDiv(StatusBarModel::kMargin, dpi, 96);
    EXPECT_EQ(place.left, margin);
    EXPECT_EQ(place.right, client.right - margin);
    EXPECT_EQ(place.bottom, client.bottom - margin);
    EXPECT_EQ(place.bottom - place.top, MulDiv(StatusBarModel::kHeight, dpi, 96));
}

} // namespace
