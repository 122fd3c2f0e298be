// The two list boxes. Each row carries the engine position it stands for
// as its item data.
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"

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
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void Win32View::clearSelection(ControlId id)
{
    const ProgramChange change(m_controls);
    SendMessageW(m_controls.windowOf(id), LB_SETCURSEL, WPARAM(-1), 0);
}
