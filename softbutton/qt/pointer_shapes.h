#pragma once

#include "softbutton/soft_button_model.h"

#include <QPixmap>
#include <QPoint>
#include <QtGlobal>

class QWidget;

// The pointer shapes of a control (softbutton/soft_button_model.h): 0 the
// default pointer, 99 a custom picture, other values the standard shapes by
// their classic numbers.
namespace pointers
{

inline constexpr qint16 kCustom = soft_button::kCustomPointer;

// Puts the pointer shape onto the widget; a custom pointer without a
// picture shows the default pointer.
void apply(QWidget& widget, qint16 shape, const QPixmap& picture, const QPoint& hotSpot);

} // namespace pointers
