#include "window/win32/main_window.h"

#include "platform/windows/wide_text.h"
#include "shell/windows/event_loop.h"
#include "softbutton/focus_marks.h"
#include "softbutton/win32/colours.h"
#include "window/tab_order.h"
#include "window/win32/control_building.h"
#include "window/win32/dialog_keys.h"
#include "window/win32/event_routing.h"

#include <chrono>

namespace
{

constexpr wchar_t kWindowClass[] = L"PelorixMainWindow";
// Caption bar and system menu with close and minimise; no maximise, and a
// frame that does not resize.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The program's icon in its resources (data/windows/pelorix.rc).
constexpr int kProgramIconId = 1;
// The design placement, in twips, until the controller places the window.
constexpr int kDesignLeftTwips = 45;
constexpr int kDesignTopTwips = 330;

} // namespace

// Runs among the member initialisers, before the view and the controller exist. The owner is
// therefore only an address to pass on, and must not be used here.
HWND MainWindow::createFrame(MainWindow* owner)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &MainWindow::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Win32 takes a system colour index plus one in place of a brush; there is nothing to delete.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
    if (!windowClass.hIcon)
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    // The result is not looked at: if the class is registered already, the window is created from
    // that one.
    RegisterClassExW(&windowClass);
    // Sized to the design client area; the controller's placement follows.
    const int dpi = int(GetDpiForSystem());
    const DpiScale scale{dpi};
    RECT outer{0, 0, scale.fromTwips(kDesignClientWidth), scale.fromTwips(kDesignClientHeight)};
    // Grows the rectangle outwards by caption and frame, which makes left and top negative. The
    // size is therefore right - left and bottom - top.
    AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, UINT(dpi));
    // At 96 DPI the design place is 45 * 96 / 1440 + 0.5 = 3.5, cut to 3, and 330 * 96 / 1440 =
    // 22. At 144 DPI it is 5 and 33.
    return CreateWindowExW(0, kWindowClass, L"QOLM", kWindowStyle,
                           scale.fromTwips(kDesignLeftTwips), scale.fromTwips(kDesignTopTwips),
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           instance, owner);
}

MainWindow::MainWindow(const WindowServices& services, EventLoop& loop,
                       const ConsoleOutput& console)
    : m_loop(loop), m_window(createFrame(this)), m_view(m_window, m_controls, m_fonts, loop),
      m_messages(m_window, m_controls, loop, console, services.headless),
      m_controller(ControllerServices{services, m_view, m_messages})
{
    const DpiScale scale = DpiScale::of(m_window);
    m_fonts.makeFor(scale.dpi);
    m_listBrush =
        CreateSolidBrush(colours::resolve(controlRow(ControlId::DestinationList).backColour));
    buildWindowControls(m_window, m_controls, m_fonts, scale);
    m_routing = std::make_unique<EventRouting>(m_window, m_controls, m_controller);
    m_keys = std::make_unique<DialogKeys>(m_window, m_controls, *m_routing);
    // The window gives the first focus itself: the controls draw no focus
    // until a key moves it (dialog_keys.cpp), as in the system's dialogs,
    // unless the user has the system show the keyboard cues always.
    BOOL cuesAlways = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cuesAlways, 0);
    const bool cues =
        cuesAlways || soft_button::showsKeyboardCues(soft_button::FocusCause::Program);
    SendMessageW(m_window, WM_CHANGEUISTATE, MAKEWPARAM(cues ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS),
                 0);
    m_loop.setMessageFilter([this](MSG& message) { return m_keys->handle(message); });
}

MainWindow::~MainWindow()
{
    // The filter goes first because it calls m_keys, and m_keys before m_routing because it refers
    // to it.
    m_loop.setMessageFilter({});
    m_keys.reset();
    m_routing.reset();
    // From here on windowProcedure finds no owner, so the messages that DestroyWindow raises go to
    // DefWindowProcW and not to an object being taken apart.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    // The controls' own objects let their windows go before the frame.
    m_controls.softButtons.clear();
    DestroyWindow(m_window);
    DeleteObject(m_listBrush);
}

void MainWindow::load()
{
    m_controller.load();
}

bool MainWindow::close()
{
    const bool wasLoaded = m_controller.isLoaded();
    if (!m_controller.closeRequested())
        return false;
    ShutdownBlockReasonDestroy(m_window);
    ShowWindow(m_window, SW_HIDE);
    if (wasLoaded && m_unloaded)
        m_unloaded();
    return true;
}

void MainWindow::applyDpi(int dpi)
{
    const DpiScale scale{dpi};
    m_fonts.makeFor(dpi);
    placeWindowControls(m_controls, m_fonts, scale);
    for (const ControlRow& row : controlTable()) {
        if (row.kind == ControlKind::Label)
            m_view.fitLabel(row.id);
        else if (row.kind == ControlKind::ListBox)
            m_view.fitListExtent(row.id);
    }
    if (HWND bar = m_controls.statusBar.window())
        SendMessageW(bar, WM_SETFONT, WPARAM(m_fonts.controls()), TRUE);
    m_controls.statusBar.fitToHost();
    // Every control has a new place and size: the whole window is drawn
    // anew, so that no pixels of a former place stay.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    // lpCreateParams is the last argument of CreateWindowExW in createFrame, the owner.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* owner = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages of the creation itself come before the object stands.
    if (!owner || owner->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return owner->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        close();
        return 0;
    case WM_QUERYENDSESSION:
        // The session may end; a copy run under way ends first (at
        // WM_ENDSESSION), and the system's shutdown screen says why.
        if (m_controller.isCopyRunInProgress())
            ShutdownBlockReasonCreate(m_window, platform::wideOf(texts::of(TextId::EndsAfterTheRun,
                                                                           m_controller.language()))
                                                    .c_str());
        return TRUE;
    case WM_ENDSESSION:
        // The process may end as soon as this returns: the run ends here,
        // without the quit question, after a copy run in progress.
        if (wParam && m_sessionEnds) {
            m_sessionEnds();
            // A copy run under way ends first, with the window answering:
            // the system waits for this message.
            m_loop.runUntil([this] { return !m_controller.isLoaded(); }, std::chrono::hours(24));
        }
        return 0;
    case WM_COMMAND:
        if (m_routing && lParam != 0)
            m_routing->onCommand(wParam, lParam);
        return 0;
    case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, colours::resolve(controlRow(ControlId::DestinationList).backColour));
        return reinterpret_cast<LRESULT>(m_listBrush);
    }
    case WM_SHOWWINDOW:
        if (wParam)
            m_view.noteShown();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            m_lastFocus = GetFocus();
        break;
    case WM_SETFOCUS: {
        // Back to the control that had the focus, else the first stop.
        HWND target = m_lastFocus && IsChild(m_window, m_lastFocus) ? m_lastFocus : nullptr;
        if (!target) {
            for (ControlId id : tabOrder()) {
                HWND control = m_controls.windowOf(id);
                if (control && IsWindowVisible(control) && IsWindowEnabled(control)) {
                    target = control;
                    break;
                }
            }
        }
        if (target)
            SetFocus(target);
        return 0;
    }
    case WM_SIZE:
        m_controls.statusBar.fitToHost();
        break;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(HIWORD(wParam));
        return 0;
    }
    // The system's own modal loops: the watch and the timers go on.
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
        m_loop.beginModal();
        break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
        m_loop.endModal();
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
