/*
 * Holds the text, frame and icon last set and paints them over a button-face background, the icon
 * first and the text after it. setContent requests no repaint, so its caller has to.
 */
#include "statusbar/qt/status_bar_widget.h"
#include "statusbar/status_bar_model.h"

#include "softbutton/qt/colours.h"
#include "softbutton/qt/edge_painter.h"

#include <QPainter>

namespace
{
// Room between the field's edge and its content, and between icon and text.
constexpr int kPadding = 2;
constexpr int kGap = 3;
} // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent)
{
    // Qt then erases nothing before paintEvent, which must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusBarWidget::setContent(const QString& text, StatusFrame frame, const QPixmap& icon)
{
    m_text = text;
    m_frame = frame;
    m_icon = icon; // the former copy is released here
}

void StatusBarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect field = rect();
    painter.fillRect(field, colours::systemColour(colours::kButtonFace, pal));

    if (m_frame == StatusFrame::Sunken)
        edges::drawEdge(painter, field, edges::kSunkenOuter, edges::kRect, pal);
    else if (m_frame == StatusFrame::Raised)
        edges::drawEdge(painter, field, edges::kRaisedInner, edges::kRect, pal);

    const QRect inside = field.adjusted(kPadding, 1, -kPadding, -1);
    painter.setClipRect(inside);
    int x = inside.left();
    if (!m_icon.isNull()) {
        // Centres the icon: a field 22 high leaves 20 inside, so the icon starts at 1 + (20 - 16)
        // / 2 = 3.
        const int y = inside.top() + (inside.height() - StatusBarModel::kIconSize) / 2;
        painter.drawPixmap(QRect(x, y, StatusBarModel::kIconSize, StatusBarModel::kIconSize),
                           m_icon);
        x += StatusBarModel::kIconSize + kGap;
    }
    const quint32 textColour = isEnabled() ? colours::kButtonText : colours::kGrayText;
    painter.setPen(colours::systemColour(textColour, pal));
    painter.setFont(font());
    // QRect::right() is the last pixel inside, hence the + 1. In a field 100 wide with an icon, x
    // is 21 and right() is 97, leaving 77 pixels for text.
    painter.drawText(QRect(x, inside.top(), inside.right() - x + 1, inside.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}
