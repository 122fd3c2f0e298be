#pragma once

#include "window/control_table.h"
#include "window/keyboard_routes.h"

#include <windows.h>

class ConfigurationController;
struct WindowControls;

// The user's actions, as the controls and keys raise them, handed to the
// controller. Only what the user does reaches it: what the controls report
// while the program sets a value is dropped (window_controls.h).
class EventRouting
{
public:
    // Close asks window to close, as its caption bar does.
    EventRouting(HWND window, WindowControls& controls, ConfigurationController& controller);

    // A WM_COMMAND of the main window: notices of the standard controls.
    void onCommand(WPARAM wParam, LPARAM lParam);
    // Runs the command of a button, also while it is disabled (a key
    // routed to it, window/keyboard_routes.h); Close asks the window to close.
    void runCommand(ControlId button);

private:
    void backupSwitchClicked();
    void languageSwitchClicked(ControlId id);

    HWND m_window;
    WindowControls& m_controls;
    ConfigurationController& m_controller;
};
