#include "window/qt/focus_framed_list.h"

#include "softbutton/focus_marks.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

FocusFramedList::FocusFramedList(QWidget* parent) : QListWidget(parent) {}

void FocusFramedList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    // Qt marks a window whose focus the keyboard moved: its keyboard cues.
    const bool cues = window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (!soft_button::framesFirstRowPlace(hasFocus(), cues, count() == 0))
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Base);
    // As high as a row of text would be.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
    frame.rect = QRect(0, 0, viewport()->width(), fontMetrics().height() + 2 * margin);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void FocusFramedList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void FocusFramedList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
