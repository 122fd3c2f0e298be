// The soft button's window messages: each is handed to the model, whose
// effects the button then carries out, and the paint of what the model
// says the button looks like.
#include "softbutton/caption_centring.h"
#include "softbutton/win32/colours.h"
#include "softbutton/win32/soft_button.h"

#include <windowsx.h>

namespace
{

soft_button::MouseButton buttonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return soft_button::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return soft_button::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return soft_button::MouseButton::Middle;
    default:
        return soft_button::MouseButton::Other;
    }
}

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

bool SoftButton::keyboardCuesShown() const
{
    return (SendMessageW(m_window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

soft_button::Point SoftButton::pointOf(LPARAM lParam) const
{
    return {double(GET_X_LPARAM(lParam)), double(GET_Y_LPARAM(lParam))};
}

void SoftButton::mouseMoved(LPARAM lParam)
{
    if (!m_tracking) {
        // The first move over the button is its entering; the system says
        // when the pointer leaves.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_window, 0};
        m_tracking = TrackMouseEvent(&track) != FALSE;
        m_model.pointerEntered(pointOf(lParam));
    } else {
        m_model.pointerMoved(pointOf(lParam));
    }
    applyEffects();
}

LRESULT SoftButton::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_window, &ps);
        RECT client;
        GetClientRect(m_window, &client);
        // Painted off screen first, so that no half-drawn state flickers.
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ former = SelectObject(buffer, bitmap);
        paint(buffer, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, former);
        DeleteObject(bitmap);
        DeleteDC(buffer);
        EndPaint(m_window, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(m_window, &client);
        paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SIZE:
        m_model.resized(LOWORD(lParam), HIWORD(lParam));
        applyEffects();
        return 0;
    case WM_SHOWWINDOW:
        if (wParam)
            m_model.shown();
        break;
    case WM_SETFOCUS:
        m_model.setKeyboardCues(keyboardCuesShown());
        m_model.focusGained();
        applyEffects();
        return 0;
    case WM_UPDATEUISTATE: {
        // The window's keyboard cues changed (the keyboard moved its focus):
        // the system keeps the new state, the focus mark follows it.
        const LRESULT result = DefWindowProcW(m_window, message, wParam, lParam);
        m_model.setKeyboardCues(keyboardCuesShown());
        applyEffects();
        return result;
    }
    case WM_KILLFOCUS:
        m_model.focusLost();
        applyEffects();
        return 0;
    case WM_MOUSEMOVE:
        mouseMoved(lParam);
        return 0;
    case WM_MOUSELEAVE:
        m_tracking = false;
        // While pressed the button holds the capture, and the moves
        // outside tell the model.
        if (GetCapture() != m_window) {
            m_model.pointerLeft();
            applyEffects();
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (message == WM_LBUTTONDOWN) {
            SetFocus(m_window);
            SetCapture(m_window);
        }
        m_model.buttonPressed(buttonOf(message), pointOf(lParam));
        applyEffects();
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        if (message == WM_LBUTTONUP && GetCapture() == m_window)
            ReleaseCapture();
        m_model.buttonReleased(buttonOf(message));
        applyEffects();
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (message == WM_LBUTTONDBLCLK)
            SetCapture(m_window);
        m_model.doubleClicked(buttonOf(message));
        applyEffects();
        return 0;
    case WM_CAPTURECHANGED:
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            m_model.spacePressed();
            applyEffects();
            return 0;
        }
        if (wParam == VK_RETURN) {
            m_model.activate();
            applyEffects();
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            m_model.spaceReleased(false);
            applyEffects();
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && m_model.mousePointer() == soft_button::kCustomPointer) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void SoftButton::paint(HDC dc, const RECT& client) const
{
    const soft_button::Appearance look = m_model.appearance();
    // Every paint starts from a clean background: no trace of a former
    // edge, focus mark or caption position survives.
    fill(dc, client, colours::resolve(look.backColour));

    const std::wstring text(m_model.caption().begin(), m_model.caption().end());
    HGDIOBJ formerFont = SelectObject(dc, m_paintFont);
    SetBkMode(dc, TRANSPARENT);
    // Left and top aligned: DrawTextW's defaults.
    constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_NOCLIP;
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, kCaptionFormat | DT_CALCRECT);
    const int textWidth = measured.right - measured.left;
    const int textHeight = measured.bottom - measured.top;
    int x = centredOffset(client.right, textWidth);
    int y = centredOffset(client.bottom, textHeight);
    if (look.captionPushed) {
        ++x;
        ++y;
    }
    RECT place{x, y, x + textWidth, y + textHeight};
    if (look.embossed) {
        // As a disabled control shows it: a light copy one pixel right and
        // down under a dark copy.
        RECT light{x + 1, y + 1, x + 1 + textWidth, y + 1 + textHeight};
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, text.c_str(), int(text.size()), &light, kCaptionFormat);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    } else {
        SetTextColor(dc, colours::resolve(look.captionColour));
    }
    DrawTextW(dc, text.c_str(), int(text.size()), &place, kCaptionFormat);
    SelectObject(dc, formerFont);

    RECT edge = client;
    if (look.focusMarks.line) {
        // A line of the focus colour along the right and bottom, the edge inside it.
        const COLORREF colour = colours::resolve(look.focusColour);
        fill(dc, RECT{client.right - 1, 0, client.right, client.bottom}, colour);
        fill(dc, RECT{0, client.bottom - 1, client.right, client.bottom}, colour);
        edge = RECT{0, 0, client.right - 1, client.bottom - 1};
    }
    if (look.focusMarks.dottedRect) {
        const int inset = soft_button::focusRectInset(look.focusMarks, client.right, client.bottom,
                                                      textWidth, textHeight);
        RECT rect{inset, inset, client.right - inset, client.bottom - inset};
        DrawFocusRect(dc, &rect);
    }
    // The model's edge kinds and sides are the system's own values.
    if (look.edgeShown && look.edgeKind != 0)
        DrawEdge(dc, &edge, look.edgeKind, look.edgeFlags);
}
