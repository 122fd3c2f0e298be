#pragma once

// The buttons whose dotted focus rectangle both editions' window tests look
// for after a Tab, and where the rectangle lies inside each button's sides.

#include "window/control_table.h"

namespace test_support
{

struct FocusRectangleCase {
    ControlId before; // the control Tab leaves
    ControlId button; // the button it reaches
    int inset;        // pixels between the button's sides and the rectangle
};

// Just inside the edge where the caption's dots stand lower than 3 pixels
// above the bottom ("..."), 3 pixels in elsewhere.
inline constexpr FocusRectangleCase kFocusRectangleCases[] = {
    {ControlId::SourceBox, ControlId::SourceBrowse, 1},
    {ControlId::DestinationBrowse, ControlId::AddDestination, 3},
};

} // namespace test_support
