#include "window/win32/win32_view.h"

#include "shell/windows/event_loop.h"
#include "window/placement_on_screens.h"
#include "window/win32/control_building.h"
#include "window/win32/folder_dialog.h"
#include "window/win32/window_controls.h"
#include "window/win32/window_fonts.h"

#include <algorithm>

namespace
{

// Positions on the screens are kept in pixels at 96 dots per inch, as the
// Linux edition keeps them; the system's own scale converts them.
int toLogical(int pixels)
{
    return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, int(GetDpiForSystem()));
}
// The inverse of toLogical, up to rounding: at a system DPI of 144, a stored 100 becomes 150, and
// toLogical(150) gives 100 again.
int fromLogical(int pixels)
{
    return MulDiv(pixels, int(GetDpiForSystem()), USER_DEFAULT_SCREEN_DPI);
}

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO information{};
    information.cbSize = sizeof(information);
    if (GetMonitorInfoW(monitor, &information)) {
        const RECT& area = information.rcWork;
        reinterpret_cast<std::vector<WindowPlacement>*>(data)->push_back(
            {toLogical(area.left), toLogical(area.top), toLogical(area.right - area.left),
             toLogical(area.bottom - area.top)});
    }
    // TRUE keeps the enumeration going, so a monitor that cannot be read is merely left out.
    return TRUE;
}

} // namespace

void Win32View::placeWindow(const WindowPlacement& placement)
{
    m_controls.statusBar.create(m_window, m_fonts.controls());
    // What the screens can show now; the stored placement itself stays as
    // it is until the window's close stores where it then stands.
    std::vector<WindowPlacement> areas;
    // The callbacks run before this call returns, so the pointer to the local vector stays valid
    // and areas is complete afterwards.
    EnumDisplayMonitors(nullptr, nullptr, &addWorkArea, LPARAM(&areas));
    const WindowPlacement shown = placementOnScreens(placement, areas);
    const UINT dpi = GetDpiForWindow(m_window);
    // A stored width of 406 leaves a client width of 400, which is 600 at 144 DPI. The lower bound
    // of 1 keeps a tiny stored size from giving a zero or negative client area.
    const int scaledWidth = MulDiv(std::max<LONG>(1, shown.width - kFrameAllowance.cx), int(dpi),
                                   USER_DEFAULT_SCREEN_DPI);
    const int scaledHeight = MulDiv(std::max<LONG>(1, shown.height - kFrameAllowance.cy), int(dpi),
                                    USER_DEFAULT_SCREEN_DPI);
    // The rectangle grows outwards from the client area, so its left and top may turn negative;
    // the outer size is therefore taken as differences.
    RECT outer{0, 0, scaledWidth, scaledHeight};
    AdjustWindowRectExForDpi(&outer, DWORD(GetWindowLongPtrW(m_window, GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongPtrW(m_window, GWL_EXSTYLE)), dpi);
    SetWindowPos(m_window, nullptr, fromLogical(shown.left), fromLogical(shown.top),
                 outer.right - outer.left, outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar was created before the window took its size, so it is fitted only now.
    m_controls.statusBar.fitToHost();
}

void Win32View::showWindow()
{
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    // Paints at once instead of waiting for the message loop to get to it.
    UpdateWindow(m_window);
}

bool Win32View::isShown() const
{
    return IsWindowVisible(m_window) != FALSE;
}

std::optional<WindowGeometry> Win32View::geometry() const
{
    if (!m_shownOnce)
        return std::nullopt;
    RECT outer;
    RECT client;
    GetWindowRect(m_window, &outer);
    GetClientRect(m_window, &client);
    const int dpi = int(GetDpiForWindow(m_window));
    // Undoes placeWindow's sum: a client width of 600 at 144 DPI gives 400, plus 6 makes the
    // stored 406.
    const int width = MulDiv(client.right, USER_DEFAULT_SCREEN_DPI, dpi) + kFrameAllowance.cx;
    const int height = MulDiv(client.bottom, USER_DEFAULT_SCREEN_DPI, dpi) + kFrameAllowance.cy;
    const WindowPlacement screen{toLogical(GetSystemMetrics(SM_XVIRTUALSCREEN)),
                                 toLogical(GetSystemMetrics(SM_YVIRTUALSCREEN)),
                                 toLogical(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
                                 toLogical(GetSystemMetrics(SM_CYVIRTUALSCREEN))};
    return WindowGeometry{
        .window = {toLogical(outer.left), toLogical(outer.top), width, height},
        .screen = screen,
        .normal = !IsIconic(m_window) && !IsZoomed(m_window),
    };
}

std::optional<std::filesystem::path> Win32View::chooseFolder(const std::string& title,
                                                             const std::filesystem::path& start)
{
    // Lives until the dialog has returned, so the loop counts as modal for the whole showing.
    const EventLoop::ModalScope modal(m_loop);
    return askForFolder(IsWindowVisible(m_window) ? m_window : nullptr, title, start);
}

void Win32View::useLanguage(Language language)
{
    m_controls.language = language;
}

void Win32View::closeWindow()
{
    // Posted: the caller (the run's report) finishes before the close.
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}
