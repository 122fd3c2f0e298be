/*
 * Looks a shape number up in a fixed table and sets the matching Qt cursor on a widget. The custom
 * picture is tried first, and a number that matches nothing falls back to no cursor of the
 * widget's own.
 */
#include "softbutton/qt/pointer_shapes.h"

#include <QCursor>
#include <QWidget>

#include <array>

namespace pointers
{
namespace
{

struct StandardShape {
    qint16 value;
    Qt::CursorShape shape;
};

constexpr std::array<StandardShape, 15> kStandardShapes{{
    {1, Qt::ArrowCursor},
    {2, Qt::CrossCursor},
    {3, Qt::IBeamCursor},
    {4, Qt::ArrowCursor}, // icon: no such shape here
    {5, Qt::SizeAllCursor},
    {6, Qt::SizeBDiagCursor},
    {7, Qt::SizeVerCursor},
    {8, Qt::SizeFDiagCursor},
    {9, Qt::SizeHorCursor},
    {10, Qt::UpArrowCursor},
    {11, Qt::WaitCursor},
    {12, Qt::ForbiddenCursor},
    {13, Qt::BusyCursor},
    {14, Qt::WhatsThisCursor},
    {15, Qt::SizeAllCursor},
}};

} // namespace

void apply(QWidget& widget, qint16 shape, const QPixmap& picture, const QPoint& hotSpot)
{
    if (shape == kCustom && !picture.isNull()) {
        widget.setCursor(QCursor(picture, hotSpot.x(), hotSpot.y()));
        return;
    }
    for (const StandardShape& entry : kStandardShapes) {
        if (entry.value == shape) {
            widget.setCursor(QCursor(entry.shape));
            return;
        }
    }
    // Reached for 0, for 99 without a picture and for unknown numbers; the widget then shows its
    // parent's cursor.
    widget.unsetCursor();
}

} // namespace pointers
