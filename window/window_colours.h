#pragma once

#include "softbutton/colour_values.h"

#include <cstdint>

// The window's own colours, as colour values (softbutton/colour_values.h):
// 0x00BBGGRR, or a system colour that follows the desktop's.
namespace window_colours
{

inline constexpr std::uint32_t kRed = colours::rgb(255, 0, 0);
inline constexpr std::uint32_t kGreen = colours::rgb(0, 255, 0);
inline constexpr std::uint32_t kBlue = colours::rgb(0, 0, 255);
inline constexpr std::uint32_t kBlack = colours::rgb(0, 0, 0);
inline constexpr std::uint32_t kTeal = colours::rgb(0, 192, 192);
// The desktop's button text: the caption of every button but the links
// and a watching START/STOP.
inline constexpr std::uint32_t kButtonText = colours::system(colours::kButtonText);
// The soft buttons keep the soft button's own focus line.
inline constexpr std::uint32_t kFocus = colours::kDefaultFocus;
// The background of the two lists is the control table's (window/control_table.cpp).

// The run indicator: green while watching, red while stopped.
inline constexpr std::uint32_t kWatchingFill = kGreen;
inline constexpr std::uint32_t kStoppedFill = kRed;
// START/STOP's caption: STOP in red while watching, START in the button text.
inline constexpr std::uint32_t kStopCaption = kRed;
inline constexpr std::uint32_t kStartCaption = kButtonText;

} // namespace window_colours
