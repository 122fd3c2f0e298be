// The states of the window's controls as the controller sets them. A value
// set here raises nothing of the user's: the controller hears only what
// the user did (event_routing.h).
#include "window/win32/control_building.h"
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"

void Win32View::setEnabled(ControlId id, bool enabled)
{
    // A soft button keeps its enabled state itself, and draws it.
    if (SoftButton* button = m_controls.softButtonOf(id))
        button->setEnabled(enabled);
    else
        EnableWindow(m_controls.windowOf(id), enabled);
}

void Win32View::setVisible(ControlId id, bool visible)
{
    ShowWindow(m_controls.windowOf(id), visible ? SW_SHOWNA : SW_HIDE);
}

void Win32View::setChecked(ControlId id, bool checked)
{
    const ProgramChange change(m_controls);
    const ControlRow& row = controlRow(id);
    if (row.kind == ControlKind::CheckBox) {
        SendMessageW(m_controls.windowOf(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED,
                     0);
        return;
    }
    // The language switches are one group: one of them is always chosen,
    // so only choosing one changes anything.
    if (row.kind != ControlKind::OptionButton || !checked)
        return;
    for (const ControlRow& other : controlTable()) {
        if (other.kind == ControlKind::OptionButton)
            SendMessageW(m_controls.windowOf(other.id), BM_SETCHECK,
                         other.id == id ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32View::setUnderlined(ControlId id, bool underlined)
{
    if (SoftButton* button = m_controls.softButtonOf(id))
        button->setUnderline(underlined);
}

void Win32View::setFocus(ControlId id)
{
    SetFocus(m_controls.windowOf(id));
}
