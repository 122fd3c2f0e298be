#pragma once

#include "softbutton/colour_values.h"

#include <QColor>
#include <QtGlobal>

// The window's own colours, as colour values (softbutton/core/colour_values.h):
// 0x00BBGGRR, or a system colour that follows the desktop's.
namespace window_colours
{

inline constexpr quint32 kRed = colours::rgb(255, 0, 0);
inline constexpr quint32 kGreen = colours::rgb(0, 255, 0);
inline constexpr quint32 kBlue = colours::rgb(0, 0, 255);
inline constexpr quint32 kBlack = colours::rgb(0, 0, 0);
inline constexpr quint32 kTeal = colours::rgb(0, 192, 192);
// The desktop's button text: the caption of every button but the links
// and a watching START/STOP.
inline constexpr quint32 kButtonText = colours::system(colours::kButtonText);
// The soft buttons keep the soft button's own focus line.
inline constexpr quint32 kFocus = colours::kDefaultFocus;
// The background of the two lists is the control table's (window/control_table.cpp).

// A colour value that is not a system one, on Qt.
constexpr QColor qColorOf(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

// The run indicator: green while watching, red while stopped.
inline constexpr QColor kWatchingFill = qColorOf(kGreen);
inline constexpr QColor kStoppedFill = qColorOf(kRed);
// START/STOP's caption: STOP in red while watching, START in the button text.
inline constexpr quint32 kStopCaption = kRed;
inline constexpr quint32 kStartCaption = kButtonText;

} // namespace window_colours
