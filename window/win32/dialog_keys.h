#pragma once

#include "window/control_table.h"
#include "window/keyboard_routes.h"
#include "window/tab_order.h"

#include <windows.h>

class EventRouting;
struct WindowControls;

// The keys the main window answers before a control sees them, as a
// dialog does: Tab and Shift+Tab walk the stops of the tab order
// (window/tab_order.h) past hidden and disabled controls, the arrow keys
// move within the language switches and choose, Escape asks to close, Alt
// with a soft button's access key presses it, and the routes of
// window/keyboard_routes.h (Enter, Delete, F4, Alt+Down) run their
// buttons' commands. A key that moves the focus shows the window's keyboard
// cues (UISF_HIDEFOCUS cleared), so that every control draws its focus.
class DialogKeys
{
public:
    DialogKeys(HWND window, const WindowControls& controls, EventRouting& routing);

    // True when the message was one of these keys and has been handled.
    bool handle(const MSG& message);

private:
    bool moveFocus(bool forward);
    bool moveAmongSwitches(ControlId from, ArrowKey key);
    bool route(ControlId control, int key);
    FocusState focusState() const;
    void showKeyboardCues();

    HWND m_window;
    const WindowControls& m_controls;
    EventRouting& m_routing;
};
