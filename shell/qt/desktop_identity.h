#pragma once

// The name under which the desktop knows the program: the menu entry's
// file name without ".desktop" (data/pelorix.desktop), which is also its
// StartupWMClass. A panel, a dock or a Wayland compositor shows the
// running window under that entry's name and icon.
inline constexpr char kDesktopFileName[] = "pelorix";

// Tells the window system the program's desktop entry; called once the
// application object exists, before any window is made.
void applyDesktopIdentity();
