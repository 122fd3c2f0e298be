#pragma once

#include "window/control_table.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

// The order in which the tab key walks the window's controls: as the
// window reads, row by row from the top and left to right within a row,
// and after the rows the language switches, as one stop. Each front end
// applies it and skips what is hidden or disabled at the time.
//
// Rows come from the controls' places: the highest vertical centre left
// opens a row, and every control whose vertical centre lies within half the
// opening control's height below it joins that row.
//
// The switches are a group, as the platforms keep radio buttons: Tab
// enters it at the switch that is on, or at the first when none is, and
// the next Tab leaves it; the arrow keys move within it
// (window/keyboard_routes.h). Their column beside the folder rows would
// otherwise split them among those rows.

// The controls the keyboard reaches: the text boxes (the read-only ones
// too), the lists, the check box, the language switches and the soft
// buttons, the "..." buttons among them. Not the labels, the run
// indicator, the never shown "no language" switch, nor the two links,
// which only a click focuses.
bool takesFocus(const ControlRow& row);

// One stop of the tab key: a control, or the group of switches.
struct TabStop {
    std::vector<ControlId> controls; // a group's in the order the arrow keys walk them
    bool group = false;
};

// The stops of the rows that take focus, in tab order.
std::vector<TabStop> tabStops(std::span<const ControlRow> rows);
// The same for the window's control table.
std::vector<TabStop> tabStops();

// The controls of the window's stops in tab order, each group's switches
// in their own order.
std::vector<ControlId> tabOrder();

// The window's stop that control belongs to; nothing for a control that
// is no stop's.
std::optional<TabStop> tabStopOf(ControlId control);

// What a front end tells of its controls at the time of a key.
struct FocusState {
    std::function<bool(ControlId)> reachable; // shown and enabled, so it can take the focus
    std::function<bool(ControlId)> checked;   // a switch that is on
};

// Where Tab (forward) or Shift+Tab moves the focus from the control that
// has it (none: the focus is outside the stops, and Tab starts at the
// first stop, Shift+Tab at the last): the next stop that can take it.
// Nothing when no stop can.
std::optional<ControlId> tabTarget(std::optional<ControlId> from, bool forward,
                                   const FocusState& state);
