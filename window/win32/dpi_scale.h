#pragma once

#include "window/control_table.h"

#include <windows.h>

#include <cmath>

// The window's measures at its dots per inch: twips (1440 an inch) and
// pixels at 96 dots per inch, which the stored placement and the core's
// pixel sizes are given in, become the screen's pixels.
struct DpiScale {
    int dpi = USER_DEFAULT_SCREEN_DPI;

    static DpiScale of(HWND window) { return {int(GetDpiForWindow(window))}; }

    int fromTwips(double twips) const { return int(std::floor(twips * dpi / 1440.0 + 0.5)); }
    int fromLogical(int pixels) const { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); }
    int toLogical(int pixels) const { return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, dpi); }
    // A control's place in the client area.
    RECT placeOf(const ControlRow& row) const
    {
        const int left = fromTwips(row.left);
        const int top = fromTwips(row.top);
        return {left, top, left + fromTwips(row.width), top + fromTwips(row.height)};
    }
};
