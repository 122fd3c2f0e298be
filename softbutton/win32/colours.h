#pragma once

#include <windows.h>

#include <cstdint>

// The colour values of softbutton/colour_values.h on Win32: an RGB value
// is a COLORREF already; a system colour is the desktop's current one.
namespace colours
{

COLORREF resolve(std::uint32_t value);

} // namespace colours
