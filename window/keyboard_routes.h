#pragma once

#include "window/control_table.h"
#include "window/tab_order.h"

#include <optional>
#include <span>

// The keys the window answers in its controls, beyond what each control
// does with keys of its own (typing, moving through a list, Space on a
// button). Each route runs the command of one of the window's buttons,
// also while that button is disabled. Each front end applies the table.

enum class WindowKey {
    Enter, // Return or the keypad's Enter
    Delete,
    F4,      // without modifiers, as a drop-down box opens
    AltDown, // Alt with the down arrow, likewise
};

struct KeyRoute {
    ControlId control; // the control that has the focus
    WindowKey key;
    ControlId button; // whose command the key runs
};

// Every route: the folder boxes open their folder dialogs (the read-only
// source and backup boxes by Enter too, the destination box keeps Enter
// for adding), Enter adds what the destination and extension boxes hold,
// and Delete removes the selected row of a list.
std::span<const KeyRoute> keyRoutes();

// The button whose command key runs in control; nothing when the key is
// the control's own.
std::optional<ControlId> routedButton(ControlId control, WindowKey key);

// Escape anywhere in the window asks to close it, as this button does: the
// close button answers Escape as a dialog's cancel button does.
inline constexpr ControlId kEscapeButton = ControlId::Close;

// The arrow keys, which move within a group of switches.
enum class ArrowKey { Left, Up, Right, Down };

// The switch an arrow key moves the focus to from a switch of a group
// (window/tab_order.h), and chooses, as in any group of radio buttons:
// Left and Up the one before, Right and Down the one after, round the
// group, past what cannot take the focus. Nothing when from is in no group
// or no other switch of it can take the focus.
std::optional<ControlId> arrowTarget(ControlId from, ArrowKey key, const FocusState& state);

// The text boxes that show a folder picked in its dialog: read-only, yet
// reached by the keyboard, which opens the dialog from them.
bool isReadOnlyBox(ControlId id);
