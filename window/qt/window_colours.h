#pragma once

#include "window/window_colours.h"

#include <QColor>

namespace window_colours
{

// A colour value that is not a system one, on Qt.
constexpr QColor qColorOf(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

} // namespace window_colours
