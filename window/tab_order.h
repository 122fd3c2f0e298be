#pragma once

#include "window/control_table.h"

#include <span>
#include <vector>

// The order in which the tab key walks the window's controls: as the
// window reads, row by row from the top and left to right within a row.
// Each front end applies it and skips what is hidden or disabled at the
// time.
//
// Rows come from the controls' places: the highest vertical centre left
// opens a row, and every control whose vertical centre lies within half the
// opening control's height below it joins that row. So a column of small
// controls beside taller ones (the language switches beside the folder
// rows) falls into the rows it stands beside.

// The controls the keyboard reaches: the text boxes (the read-only ones
// too), the lists, the check box, the language switches and the soft
// buttons, the "..." buttons among them. Not the labels, the run
// indicator, the never shown "no language" switch, nor the two links,
// which only a click focuses.
bool takesFocus(const ControlRow& row);

// The controls of rows that take focus, in tab order.
std::vector<ControlId> tabOrder(std::span<const ControlRow> rows);
// The same for the window's control table.
std::vector<ControlId> tabOrder();
