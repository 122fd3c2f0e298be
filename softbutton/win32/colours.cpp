/*
 * Turns a colour value into a COLORREF, asking Windows afresh for system colours.
 */
#include "softbutton/win32/colours.h"

#include "softbutton/colour_values.h"

namespace colours
{

COLORREF resolve(std::uint32_t value)
{
    if (isSystem(value))
        return GetSysColor(int(value & 0xFFu));
    return COLORREF(value & 0x00FFFFFFu);
}

} // namespace colours
