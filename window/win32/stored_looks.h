#pragma once

#include <string>

struct ControlRow;
class SoftButton;

// The main window's soft buttons as the window stores them: each button's
// caption and enabled state come from the control table, its look from
// the window's soft button settings (as the Linux edition's
// window/qt/stored_instances.cpp gives them).

// The link targets, set at configure time (CMake cache values).
std::u16string makerMailAddress();
std::u16string productWebAddress();

// Gives button the stored look of the soft button that row describes,
// property by property in the order a load applies them. Nothing for a row
// that is no soft button.
void applyStoredLook(SoftButton& button, const ControlRow& row);
