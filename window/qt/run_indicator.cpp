/*
 * Keeps one fill colour and paints it as an outlined ellipse; setting a different colour schedules
 * the repaint.
 */
#include "window/qt/run_indicator.h"

#include <QPainter>

RunIndicator::RunIndicator(QWidget* parent) : QWidget(parent) {}

void RunIndicator::setFillColor(const QColor& colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void RunIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(m_fill);
    // Half the one-pixel pen's width, so that the outline is not clipped at the widget's edge.
    const qreal inset = 0.5;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
