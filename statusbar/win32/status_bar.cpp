#include "statusbar/win32/status_bar.h"

#include "platform/windows/wide_text.h"

#include <commctrl.h>

namespace
{

// The program's icon in its resources (data/windows/pelorix.rc).
constexpr int kProgramIconId = 1;

int scaled(int pixels, HWND window)
{
    return MulDiv(pixels, int(GetDpiForWindow(window)), USER_DEFAULT_SCREEN_DPI);
}

// A copy of an icon resource at size, which the caller destroys; null when
// there is none.
HICON loadIcon(HINSTANCE module, LPCWSTR name, int size)
{
    if (auto* icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, 0)))
        return icon;
    // The system's own icons come shared, at their large size: a copy at
    // this size, from the best picture the system has.
    HICON shared = LoadIconW(module, name);
    if (!shared)
        return nullptr;
    if (auto* copy =
            static_cast<HICON>(CopyImage(shared, IMAGE_ICON, size, size, LR_COPYFROMRESOURCE)))
        return copy;
    return static_cast<HICON>(CopyImage(shared, IMAGE_ICON, size, size, 0));
}

} // namespace

StatusBar::~StatusBar()
{
    releaseIcon();
    if (m_bar && IsWindow(m_bar))
        DestroyWindow(m_bar);
}

HWND StatusBar::create(HWND host, HFONT font)
{
    m_host = host;
    if (!host)
        return nullptr;
    if (m_bar)
        DestroyWindow(m_bar);
    // Placed by fitToHost, not by the control's own alignment.
    m_bar =
        CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                        WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0,
                        0, 0, 0, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_bar)
        return nullptr;
    if (font)
        SendMessageW(m_bar, WM_SETFONT, WPARAM(font), FALSE);
    int whole = -1;
    SendMessageW(m_bar, SB_SETPARTS, 1, LPARAM(&whole));
    m_model = {};
    fitToHost();
    setIconText({}, StatusFrame::Flat, StatusIcon::None);
    return m_bar;
}

HICON StatusBar::iconFor(StatusIcon icon, int size, bool& owned) const
{
    owned = true;
    switch (StatusBarModel::iconSource(icon)) {
    case StatusBarModel::IconSource::OwnerWindow: {
        owned = false;
        auto small = reinterpret_cast<HICON>(SendMessageW(m_host, WM_GETICON, ICON_SMALL, 0));
        if (!small)
            small = reinterpret_cast<HICON>(GetClassLongPtrW(m_host, GCLP_HICONSM));
        return small;
    }
    case StatusBarModel::IconSource::Application:
        if (HICON own = loadIcon(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), size))
            return own;
        return loadIcon(nullptr, MAKEINTRESOURCEW(int(StatusIcon::Application)), size);
    case StatusBarModel::IconSource::Program:
        return loadIcon(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), size);
    case StatusBarModel::IconSource::Standard:
        // The standard icons' numbers are the system's own (IDI_ERROR...).
        return loadIcon(nullptr, MAKEINTRESOURCEW(int(icon)), size);
    case StatusBarModel::IconSource::None:
        break;
    }
    owned = false;
    return nullptr;
}

void StatusBar::releaseIcon()
{
    if (m_icon && m_iconOwned)
        DestroyIcon(m_icon);
    m_icon = nullptr;
    m_iconOwned = false;
}

void StatusBar::setIconText(const std::string& text, StatusFrame frame, StatusIcon icon)
{
    if (!m_bar)
        return;
    m_model.show(text, frame, icon);
    bool owned = false;
    HICON shown = iconFor(icon, scaled(StatusBarModel::kIconSize, m_host), owned);
    // The control shows the new icon before the former one is let go.
    SendMessageW(m_bar, SB_SETICON, 0, LPARAM(shown));
    releaseIcon();
    m_icon = shown;
    m_iconOwned = owned;
    // The frame values are the control's own drawing types.
    const std::wstring wide = platform::wideOf(text);
    SendMessageW(m_bar, SB_SETTEXTW, WPARAM(0 | int(frame)), LPARAM(wide.c_str()));
    InvalidateRect(m_bar, nullptr, TRUE);
    if (m_model.paintsAtOnce())
        UpdateWindow(m_bar);
}

void StatusBar::fitToHost()
{
    if (!m_bar || !m_host)
        return;
    RECT client;
    GetClientRect(m_host, &client);
    // The model's place is in pixels at 96 dots per inch.
    const int dpi = int(GetDpiForWindow(m_host));
    const auto unscaled = [dpi](int pixels) {
        return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, dpi);
    };
    const StatusBarModel::Place place =
        StatusBarModel::placeIn(unscaled(client.right), unscaled(client.bottom));
    const int height = scaled(place.height, m_host);
    const int margin = scaled(StatusBarModel::kMargin, m_host);
    MoveWindow(m_bar, margin, client.bottom - margin - height, client.right - 2 * margin, height,
               TRUE);
    SendMessageW(m_bar, SB_SETMINHEIGHT, WPARAM(height), 0);
}

std::wstring StatusBar::text() const
{
    if (!m_bar)
        return {};
    const LRESULT lengthAndType = SendMessageW(m_bar, SB_GETTEXTLENGTHW, 0, 0);
    std::wstring text(std::size_t(LOWORD(lengthAndType)) + 1, L'\0');
    SendMessageW(m_bar, SB_GETTEXTW, 0, LPARAM(text.data()));
    text.resize(LOWORD(lengthAndType));
    return text;
}
