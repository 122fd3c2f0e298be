// The two list boxes. Each row carries the engine position it stands for
// as its item data; a row wider than its list scrolls into view.
#include "window/win32/dpi_scale.h"
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"

#include <algorithm>
#include <string>

namespace
{

// A list draws its rows a pixel in from its left edge; as much room is
// left after the last letter.
constexpr int kRowMarginPixels = 2;

std::wstring rowText(HWND list, int row)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(row), 0);
    if (length <= 0)
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, LB_GETTEXT, WPARAM(row), LPARAM(text.data()));
    text.resize(copied > 0 ? std::size_t(copied) : 0);
    return text;
}

} // namespace

void Win32View::fitListExtent(ControlId id)
{
    HWND list = m_controls.windowOf(id);
    HDC dc = GetDC(list);
    HGDIOBJ former = SelectObject(dc, HFONT(SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int row = 0; row < count; ++row) {
        const std::wstring text = rowText(list, row);
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, former);
    ReleaseDC(list, dc);
    // The list shows its scroll bar while the extent is wider than it is,
    // and scrolls back to the start when it no longer is.
    const int extent = widest > 0 ? widest + DpiScale::of(list).fromLogical(kRowMarginPixels) : 0;
    SendMessageW(list, LB_SETHORIZONTALEXTENT, WPARAM(extent), 0);
}

void Win32View::fillList(ControlId id, const std::vector<ListRow>& rows)
{
    // The selection that a refill drops is no choice of the user's (the
    // list reports only what the user selects).
    const ProgramChange change(m_controls);
    HWND list = m_controls.windowOf(id);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const ListRow& row : rows) {
        const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, LPARAM(row.text.c_str()));
        if (index >= 0)
            SendMessageW(list, LB_SETITEMDATA, WPARAM(index), LPARAM(row.position));
    }
    fitListExtent(id);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void Win32View::clearSelection(ControlId id)
{
    const ProgramChange change(m_controls);
    SendMessageW(m_controls.windowOf(id), LB_SETCURSEL, WPARAM(-1), 0);
}
