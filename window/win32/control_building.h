#pragma once

#include "window/win32/dpi_scale.h"
#include "window/win32/window_controls.h"

class WindowFonts;

// Builds every control of the control table as a child of window, placed
// at the window's dots per inch, in the state the table gives.
void buildWindowControls(HWND window, WindowControls& controls, const WindowFonts& fonts,
                         const DpiScale& scale);
// Places and sets the fonts of the controls again for a new DPI.
void placeWindowControls(WindowControls& controls, const WindowFonts& fonts, const DpiScale& scale);
