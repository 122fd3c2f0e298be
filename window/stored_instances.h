#pragma once

#include "softbutton/property_store.h"

struct ControlRow;

// The main window's saved soft button instances. Each button of the window
// is restored from one of these through SoftButton::Load; the keys are the
// soft button's nineteen property keys, in lower case as the window keeps
// them ("fod", "foc", ... "ht").

// The link targets, set at configure time (CMake cache values).
QString makerMailAddress();
QString productWebAddress();

// The font all the window's soft buttons are saved with.
inline constexpr const char* kSoftButtonFont = "MS Sans Serif,8.25,400,238,0,0,0,0";
// The custom pointer image of the window's soft buttons (PNG resource).
inline constexpr const char* kHandPointerResource = ":/softbutton/hand_pointer.png";

// The stored instance of the soft button that row describes: its caption
// and enabled state from the control table, its look from the window's
// soft button settings. An empty store for a row that is no soft button.
MapPropertyStore storedSoftButtonInstance(const ControlRow& row);
