#pragma once

#include "window/window_view.h"

#include <vector>

// Where the window opens, so that a placement stored on a screen that has
// gone (a monitor unplugged, a smaller resolution) does not open it out of
// reach.
//
// The window counts as reachable when its title bar can be grabbed: the
// band of its top kGripHeight pixels (all of it, for a lower window) lies
// fully inside one screen's area from top to bottom, and at least
// kGripWidth pixels of that band (all of it, for a narrower window) lie
// within that screen's left and right edges.

// The title bar's height, frame included, that the rule asks for.
inline constexpr int kGripHeight = 30;
// The width of title bar the rule asks for.
inline constexpr int kGripWidth = 100;

// The placement to open the window at, its frame included. wanted comes
// back unchanged when its title bar can be grabbed on one of the screens
// (their available areas), and when there are no screens. Otherwise the
// window moves onto the nearest screen, the one whose area lies nearest the
// window's rectangle (of those it overlaps, the one it overlaps most),
// keeping its size where it fits and shrunk to the screen where it does
// not, and stands fully inside that screen with the smallest move.
WindowPlacement placementOnScreens(const WindowPlacement& wanted,
                                   const std::vector<WindowPlacement>& screens);
