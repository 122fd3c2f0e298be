#pragma once

struct ControlRow;
class SoftButton;
class WindowFonts;

// Gives button the stored look of the soft button that row describes
// (window/soft_button_looks.h), property by property in the order a load
// applies them, in the window's soft button font. Nothing for a row that
// is no soft button.
void applyStoredLook(SoftButton& button, const ControlRow& row, const WindowFonts& fonts);
