// The soft button widget's Qt events: each is handed to the model, whose
// effects the widget then carries out, and the paint of what the model
// says the button looks like.
#include "softbutton/qt/colours.h"
#include "softbutton/qt/edge_painter.h"
#include "softbutton/qt/soft_button.h"
#include "softbutton/qt/soft_button_accessible.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace
{

// Keeps the fractions of Qt's positions, in the widget's own coordinates.
soft_button::Point pointOf(const QPointF& position)
{
    return {position.x(), position.y()};
}

soft_button::MouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return soft_button::MouseButton::Left;
    case Qt::RightButton:
        return soft_button::MouseButton::Right;
    case Qt::MiddleButton:
        return soft_button::MouseButton::Middle;
    // Takes in the extra buttons, such as back and forward.
    default:
        return soft_button::MouseButton::Other;
    }
}

// An access key counts as keyboard use, like Tab. Reasons such as a window becoming active again
// or a popup closing fall to Program.
soft_button::FocusCause causeOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return soft_button::FocusCause::Keyboard;
    case Qt::MouseFocusReason:
        return soft_button::FocusCause::Pointer;
    default:
        return soft_button::FocusCause::Program;
    }
}

} // namespace

bool SoftButton::event(QEvent* event)
{
    // The press asked for by assistive technology arrives here as a posted event. It is answered
    // in full, so the base class does not see it.
    if (event->type() == softButtonPressRequest()) {
        press();
        return true;
    }
    return QWidget::event(event);
}

// Layers go from back to front: background, caption, focus marks, edge. What the button looks like
// is decided by the model; this only draws it.
void SoftButton::paintEvent(QPaintEvent* event)
{
    const soft_button::Appearance look = m_model.appearance();
    const QString text = caption();
    // The local name hides nothing needed below: before "::" only namespaces and types are looked
    // up, so colours::resolve still finds the namespace.
    const QPalette& colours = palette();
    const QRect client = rect();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Every paint starts from a clean background: no trace of a former
    // edge, focus mark or caption position survives.
    painter.fillRect(client, colours::resolve(look.backColour, colours));

    painter.setFont(m_font);
    // Measured with the font it is drawn in; any other would put the caption off centre.
    const QSize textSize = edges::captionSize(m_font, text);
    QPoint origin = edges::captionOrigin(client.size(), textSize);
    // Moves the origin before the two ways of drawing part, so embossed text shifts as well.
    if (look.captionPushed)
        origin += QPoint(1, 1);
    if (look.embossed) {
        edges::drawEmbossedText(painter, origin, text, colours);
    } else {
        painter.setPen(colours::resolve(look.captionColour, colours));
        painter.drawText(QRect(origin, textSize), edges::captionTextFlags() | Qt::TextDontClip,
                         text);
    }

    QRect edgeRect = client;
    if (look.focusMarks.line) {
        edges::drawFocusLine(painter, client, colours::resolve(look.focusColour, colours));
        // The focus line owns the right column and bottom row, so the edge moves in: on 100 x 30
        // it gets 99 x 29.
        edgeRect = QRect(0, 0, client.width() - 1, client.height() - 1);
    }
    if (look.focusMarks.dottedRect) {
        const int inset = soft_button::focusRectInset(
            look.focusMarks, client.width(), client.height(), textSize.width(), textSize.height());
        // Inverting twice would erase the dots. The background fill above, under the same clip,
        // makes sure they start from fresh pixels.
        edges::drawInvertedFocusRect(painter, client.adjusted(inset, inset, -inset, -inset));
    }
    if (look.edgeShown)
        edges::drawEdge(painter, edgeRect, look.edgeKind, look.edgeFlags, colours);
}

void SoftButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize() asked for by the model also ends up here, so it learns the size the widget really
    // got.
    m_model.resized(width(), height());
    applyEffects();
}

void SoftButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.shown();
    // Without a tab stop the button leaves the Tab order but still takes the focus by a click.
    setFocusPolicy(m_model.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void SoftButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Qt marks a window whose focus the keyboard moved; the styles draw
    // their focus frames from then on, and so does the button.
    m_model.setKeyboardCues(window()->testAttribute(Qt::WA_KeyboardFocusChange) ||
                            soft_button::showsKeyboardCues(causeOf(event->reason())));
    // Comes after the cues, so that they are already known when the focus change is handled and
    // painted.
    m_model.focusGained();
    applyEffects();
}

void SoftButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_model.focusLost();
    applyEffects();
}

void SoftButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Qt delivers enter and leave events to disabled widgets too, unlike mouse button and key
    // events.
    if (!QWidget::isEnabled())
        return;
    m_model.pointerEntered(pointOf(event->position()));
    applyEffects();
}

void SoftButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!QWidget::isEnabled())
        return;
    m_model.pointerLeft();
    applyEffects();
}

// While a button is held Qt keeps sending moves from outside the widget, so positions can be
// negative or beyond its size.
void SoftButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!QWidget::isEnabled())
        return;
    m_model.pointerMoved(pointOf(event->position()));
    applyEffects();
}

void SoftButton::mousePressEvent(QMouseEvent* event)
{
    if (!QWidget::isEnabled())
        return;
    m_model.buttonPressed(buttonOf(event->button()), pointOf(event->position()));
    applyEffects();
}

void SoftButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!QWidget::isEnabled())
        return;
    m_model.buttonReleased(buttonOf(event->button()));
    applyEffects();
}

// Qt sends the second press of a quick pair here instead of to mousePressEvent; its release
// arrives as usual.
void SoftButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!QWidget::isEnabled())
        return;
    m_model.doubleClicked(buttonOf(event->button()));
    applyEffects();
}

void SoftButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        // Key events start out accepted, so without this they would stop here.
        event->ignore(); // other keys go on to the host
        return;
    }
    m_model.spacePressed();
    applyEffects();
}

void SoftButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    // A held key can produce repeated releases; the flag lets the model tell them from the real
    // one.
    m_model.spaceReleased(event->isAutoRepeat());
    applyEffects();
}

void SoftButton::refreshHover()
{
    // The result may lie outside the button: with its corner at (200, 100), a pointer at (190,
    // 105) gives (-10, 5).
    m_model.pointerChecked(pointOf(QPointF(mapFromGlobal(QCursor::pos()))));
    applyEffects();
}
