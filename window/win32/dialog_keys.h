#pragma once

#include "window/control_table.h"

#include <windows.h>

#include <vector>

class EventRouting;
struct WindowControls;

// The keys the main window answers before a control sees them, as a
// dialog does: Tab and Shift+Tab walk the tab order (window/tab_order.h)
// past hidden and disabled controls, the arrow keys move among the
// language switches and choose, Escape asks to close, Alt with a soft
// button's access key presses it, and the routes of
// window/keyboard_routes.h (Enter, Delete, F4, Alt+Down) run their
// buttons' commands.
class DialogKeys
{
public:
    DialogKeys(HWND window, const WindowControls& controls, EventRouting& routing);

    // True when the message was one of these keys and has been handled.
    bool handle(const MSG& message);

private:
    bool moveFocus(bool forward);
    bool moveAmongSwitches(ControlId from, bool forward);
    bool route(ControlId control, int key);
    bool reachable(ControlId id) const;

    HWND m_window;
    const WindowControls& m_controls;
    EventRouting& m_routing;
    std::vector<ControlId> m_tabOrder;
};
