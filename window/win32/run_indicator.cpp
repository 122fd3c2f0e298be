/*
 * Draws a filled circle in a child window of its own class. create ties the object to the window
 * through GWLP_USERDATA, setFill stores a colour and asks for a repaint, and the next WM_PAINT
 * reaches paint through windowProcedure. The window holds a bare pointer, so the object must stay
 * at its address while the window lives.
 */
#include "window/win32/run_indicator.h"

#include "softbutton/win32/colours.h"
#include "window/window_colours.h"

namespace
{
constexpr wchar_t kWindowClass[] = L"PelorixRunIndicator";
} // namespace

RunIndicator::~RunIndicator()
{
    // The parent may have destroyed this child already, hence IsWindow. Clearing the pointer keeps
    // the messages of DestroyWindow away from the object.
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

HWND RunIndicator::create(HWND parent, const RECT& rect)
{
    // Each create starts from the stopped colour, so a fill set earlier does not last.
    m_fill = window_colours::kStoppedFill;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &RunIndicator::windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Set only after creation, so the messages of the creation itself get the default handling.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return m_window;
}

void RunIndicator::setFill(std::uint32_t colour)
{
    // An unchanged colour causes no repaint, which avoids needless flicker.
    if (colour == m_fill)
        return;
    m_fill = colour;
    if (m_window)
        InvalidateRect(m_window, nullptr, TRUE);
}

LRESULT CALLBACK RunIndicator::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    auto* indicator = reinterpret_cast<RunIndicator*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (indicator && message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it Windows would go on sending
        // WM_PAINT.
        HDC dc = BeginPaint(window, &ps);
        indicator->paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RunIndicator::paint(HDC dc) const
{
    RECT client;
    GetClientRect(m_window, &client);
    // The window class has no background brush, so the corners outside the circle have to be
    // filled here.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HBRUSH brush = CreateSolidBrush(colours::resolve(m_fill));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ formerBrush = SelectObject(dc, brush);
    HGDIOBJ formerPen = SelectObject(dc, pen);
    Ellipse(dc, client.left, client.top, client.right, client.bottom);
    // The former pen and brush go back first, because a GDI object must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, formerPen);
    SelectObject(dc, formerBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}
