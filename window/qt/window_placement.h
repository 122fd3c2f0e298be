#pragma once

#include <QSize>

// The stored window width and height include the frame and caption bar.
// The frame a window manager draws is unknown until the window is mapped,
// so one fixed allowance converts both ways: the round trip stays exact and
// the default size gives the window its designed client area.
inline constexpr QSize kWindowFrameAllowance{6, 32};
