#pragma once

#include "window/control_table.h"

#include <QRect>

// The control table of the portable core (window/control_table.h), placed
// in pixels for Qt.

// The row's place and size in pixels.
QRect twipsToPixels(const ControlRow& row);
