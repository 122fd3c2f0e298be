#pragma once

struct ControlRow;
class SoftButton;

// The main window's soft buttons as the window stores them: each button's
// caption and enabled state come from the control table, its look from the
// window's soft button settings (window/soft_button_looks.h).

// Gives button the stored look of the soft button that row describes,
// property by property in the order a load applies them. Nothing for a row
// that is no soft button.
void applyStoredLook(SoftButton& button, const ControlRow& row);
