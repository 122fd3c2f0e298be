#pragma once

#include "softbutton/colour_values.h"

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// The colour values of softbutton/colour_values.h on Qt: a system
// colour is taken from the palette, so that it follows the desktop's colours.
namespace colours
{

// The current colour of system colour index nn (black for an unknown one).
QColor systemColour(quint32 index, const QPalette& palette);
// Resolves any colour value against the palette.
QColor resolve(quint32 value, const QPalette& palette);

} // namespace colours
