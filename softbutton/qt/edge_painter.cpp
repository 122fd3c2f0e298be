/*
 * Draws the parts of a classic button on a QPainter: two-line edges, embossed captions and two
 * kinds of focus mark. drawEdge() turns the kind bits into a table index and lets drawLines()
 * paint the outer and then the inner line in palette colours. The caption functions belong
 * together: the size is measured and the text drawn under the same single-line and mnemonic flags,
 * and captionOrigin() turns that size into a centred position.
 */
#include "softbutton/qt/edge_painter.h"

#include "softbutton/caption_centring.h"
#include "softbutton/qt/colours.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace edges
{
namespace
{

// Negative, so it cannot be mistaken for a system colour index; the indexes used here are small
// enough for a qint8.
constexpr qint8 kNone = -1;
constexpr qint8 kHi = qint8(colours::k3DHighlight);
constexpr qint8 kLight = qint8(colours::k3DLight);
constexpr qint8 kShadow = qint8(colours::k3DShadow);
constexpr qint8 kDark = qint8(colours::k3DDarkShadow);

// Colour of each line, indexed by the kind's four bits (outer raised 1,
// outer sunken 2, inner raised 4, inner sunken 8). An inner line given
// alone is drawn in the outer position with the inner line's colours.
using Table = std::array<qint8, 16>;
// Kind 5, raised outside and inside, takes entry 5 of each table: top and left are kLight outside
// and kHi inside, bottom and right kDark outside and kShadow inside. Kind 4 has only the inner
// bit, so its colours stand in the outer tables and its inner entries are kNone. Kinds with both
// outer bits, such as 3, draw nothing.
constexpr Table kTopLeftInner{kNone, kNone, kNone, kNone, kNone, kHi,   kHi,   kNone,
                              kNone, kDark, kDark, kNone, kNone, kNone, kNone, kNone};
constexpr Table kTopLeftOuter{kNone, kLight, kShadow, kNone, kHi,   kLight, kShadow, kNone,
                              kDark, kLight, kShadow, kNone, kNone, kLight, kShadow, kNone};
constexpr Table kBottomRightInner{kNone, kNone,  kNone,  kNone, kNone, kShadow, kShadow, kNone,
                                  kNone, kLight, kLight, kNone, kNone, kNone,   kNone,   kNone};
constexpr Table kBottomRightOuter{kNone,  kDark, kHi, kNone, kShadow, kDark, kHi, kNone,
                                  kLight, kDark, kHi, kNone, kNone,   kDark, kHi, kNone};
// The soft look lightens the top and left lines.
constexpr Table kTopLeftInnerSoft{kNone, kNone,   kNone,   kNone, kNone, kLight, kLight, kNone,
                                  kNone, kShadow, kShadow, kNone, kNone, kNone,  kNone,  kNone};
constexpr Table kTopLeftOuterSoft{kNone,   kHi, kDark, kNone, kLight, kHi, kDark, kNone,
                                  kShadow, kHi, kDark, kNone, kNone,  kHi, kDark, kNone};

void drawLines(QPainter& painter, const QRect& r, qint8 topLeft, qint8 bottomRight, quint32 flags,
               const QPalette& palette)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (topLeft != kNone) {
        const QColor c = colours::systemColour(quint32(topLeft), palette);
        if (flags & kTop)
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        if (flags & kLeft)
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    }
    // Painted after the top and left lines, so the shared corners at top right and bottom left
    // take this colour.
    if (bottomRight != kNone) {
        const QColor c = colours::systemColour(quint32(bottomRight), palette);
        if (flags & kBottom)
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        if (flags & kRight)
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }
}

} // namespace

void drawEdge(QPainter& painter, const QRect& rect, quint32 kind, quint32 flags,
              const QPalette& palette)
{
    // Higher bits of kind are dropped, which keeps the index within the 16 entries.
    const std::size_t index = kind & 0x0F;
    if (index == 0)
        return;
    const bool soft = (flags & kSoft) != 0;
    const Table& outerTopLeft = soft ? kTopLeftOuterSoft : kTopLeftOuter;
    const Table& innerTopLeft = soft ? kTopLeftInnerSoft : kTopLeftInner;
    drawLines(painter, rect, outerTopLeft[index], kBottomRightOuter[index], flags, palette);

    // The inner line lies one pixel inside the outer one on every side drawn.
    QRect inner = rect;
    // A side that is not drawn keeps its position, so the inner lines reach right up to it. With
    // all four sides, a 20 by 10 rectangle leaves 18 by 8.
    if (flags & kLeft)
        inner.setLeft(inner.left() + 1);
    if (flags & kTop)
        inner.setTop(inner.top() + 1);
    if (flags & kRight)
        inner.setRight(inner.right() - 1);
    if (flags & kBottom)
        inner.setBottom(inner.bottom() - 1);
    drawLines(painter, inner, innerTopLeft[index], kBottomRightInner[index], flags, palette);
}

void drawEmbossedText(QPainter& painter, const QPoint& topLeft, const QString& text,
                      const QPalette& palette)
{
    const QSize size = captionSize(painter.font(), text);
    painter.setPen(colours::systemColour(colours::k3DHighlight, palette));
    // The highlight copy goes first, one pixel down and right, so that the shadow copy covers it
    // except along the lower right of the strokes.
    painter.drawText(QRect(topLeft + QPoint(1, 1), size), captionTextFlags(), text);
    painter.setPen(colours::systemColour(colours::k3DShadow, palette));
    painter.drawText(QRect(topLeft, size), captionTextFlags(), text);
}

void drawInvertedFocusRect(QPainter& painter, const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    // This mode inverts what is already there and ignores the fill colour, so drawing the same
    // rectangle again takes it away.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    // Every other pixel, counted around the rectangle from its top left.
    auto dot = [&](int x, int y) {
        if (((x - rect.left()) + (y - rect.top())) % 2 == 0)
            painter.fillRect(QRect(x, y, 1, 1), Qt::black);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        // Each pixel may be inverted only once, as a second time would restore it. Hence the
        // checks for a rectangle one pixel high or wide, and the side loop below that leaves out
        // the corner rows.
        if (rect.bottom() != rect.top())
            dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        if (rect.right() != rect.left())
            dot(rect.right(), y);
    }
    painter.restore();
}

void drawFocusLine(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
}

int captionTextFlags()
{
    // Aligned top left because the centring is done by captionOrigin(); an alignment here would
    // shift the text twice.
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
}

QSize captionSize(const QFont& font, const QString& caption)
{
    const QFontMetrics metrics(font);
    // With the mnemonic flag, the ampersand that marks the shortcut letter adds no width.
    return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
}

QPoint captionOrigin(const QSize& area, const QSize& textSize)
{
    // Relative to the top left of the area. A text 35 wide in an area of 80 gives 22.5 and so 22,
    // while one 33 wide gives 23.5 and so 24.
    return {centredOffset(area.width(), textSize.width()),
            centredOffset(area.height(), textSize.height())};
}

} // namespace edges
