#pragma once

#include "softbutton/edge_styles.h"

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QFont;
class QPainter;

// Our own painters for the classic three-dimensional looks: edges made of
// light and dark line pairs, the embossed text of a disabled control, the
// inverted dotted focus rectangle and the one-pixel focus line.
namespace edges
{

// Draws the edge of the given kind along the sides that flags name, inside
// rect. The left and top lines are drawn first; the right and bottom ones
// own the two corners they share with them.
void drawEdge(QPainter& painter, const QRect& rect, quint32 kind, quint32 flags,
              const QPalette& palette);

// Draws text as a disabled control shows it: a light copy one pixel right
// and down under a dark copy. Mnemonics are processed ("&" hidden, the
// access character underlined).
void drawEmbossedText(QPainter& painter, const QPoint& topLeft, const QString& text,
                      const QPalette& palette);

// Inverts every other pixel along the inside of rect: the dotted focus
// rectangle, which a second call removes again.
void drawInvertedFocusRect(QPainter& painter, const QRect& rect);

// The one-pixel focus line along the right column and the bottom row.
void drawFocusLine(QPainter& painter, const QRect& rect, const QColor& colour);

// Size of a one-line caption with mnemonics processed ("&" takes no room).
QSize captionSize(const QFont& font, const QString& caption);
// Top left corner of a caption of size textSize centred in area.
QPoint captionOrigin(const QSize& area, const QSize& textSize);

// Flags for drawing a caption as one line with mnemonics processed.
int captionTextFlags();

} // namespace edges
