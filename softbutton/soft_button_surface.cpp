/*
 * Turns Qt's widget events into SurfaceEvents calls, with mouse buttons and modifiers packed into
 * small bit codes. Events enter through event(), which counts how deeply dispatch is nested, and
 * go on to the handlers, which forward them while m_events is set. Access keys arrive through
 * shortcuts instead and keep the same count themselves. release() clears m_events and uses the
 * count to choose between deleting the widget at once and deferring it, so any new path that calls
 * the button's logic from outside event() has to maintain the count as well.
 */
#include "softbutton/soft_button_surface.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

SoftButtonSurface::SoftButtonSurface(SurfaceEvents* events, QWidget* parent)
    : QWidget(parent), m_events(events)
{
    // Without tracking, moves would arrive only while a button is held, and pointer-over moves
    // would go unseen.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The button paints every pixel itself, starting with its back colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SoftButtonSurface::~SoftButtonSurface() = default;

// The bits add up: left and right together give 3. Press and release pass the one button that
// changed, moves all buttons held; other buttons add nothing.
qint16 SoftButtonSurface::buttonCode(Qt::MouseButtons buttons)
{
    qint16 code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

qint16 SoftButtonSurface::shiftCode(Qt::KeyboardModifiers modifiers)
{
    qint16 code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

void SoftButtonSurface::setAccessKey(QChar key)
{
    delete m_accessShortcut;
    delete m_accessShortcutShifted;
    m_accessShortcut = nullptr;
    m_accessShortcutShifted = nullptr;
    m_accessKey = key;
    if (key.isNull())
        return;
    // Key codes of letters are their upper-case form, so one code serves
    // both cases; the shifted variant covers Alt+Shift+letter.
    const int code = int(key.toUpper().unicode());
    const auto make = [this, key](QKeyCombination combination) {
        auto* shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setContext(Qt::WindowShortcut);
        // A shortcut's activation does not pass through the surface's event(), so the depth is
        // counted here. Otherwise a release() from within the handler would delete the surface at
        // once, and the decrement would touch freed memory.
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (m_events && isEnabled()) {
                ++m_dispatchDepth;
                m_events->surfaceAccessKey(key);
                --m_dispatchDepth;
            }
        });
        return shortcut;
    };
    m_accessShortcut = make(QKeyCombination(Qt::AltModifier, Qt::Key(code)));
    // For 'k' this makes Alt+K and Alt+Shift+K; a digit such as '5' gets Alt+5 alone.
    if (key.isLetter())
        m_accessShortcutShifted =
            make(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key(code)));
}

void SoftButtonSurface::release()
{
    // Cleared first, so that events set off by hiding or deleting the widget no longer reach the
    // button.
    m_events = nullptr;
    if (m_dispatchDepth > 0) {
        hide();
        deleteLater();
    } else {
        delete this;
    }
}

bool SoftButtonSurface::event(QEvent* event)
{
    // The base class deletes the object here, so the count must not be touched afterwards.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event); // this very event ends the surface
    ++m_dispatchDepth;
    const bool handled = QWidget::event(event);
    --m_dispatchDepth;
    return handled;
}

void SoftButtonSurface::paintEvent(QPaintEvent* event)
{
    if (!m_events)
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    m_events->surfacePaint(painter, event->rect());
}

void SoftButtonSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_events)
        m_events->surfaceResize();
}

void SoftButtonSurface::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_events)
        m_events->surfaceShow();
}

void SoftButtonSurface::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_events)
        m_events->surfaceFocusIn();
}

void SoftButtonSurface::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_events)
        m_events->surfaceFocusOut();
}

void SoftButtonSurface::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_events && isEnabled())
        m_events->surfaceEnter(event->position(), buttonCode(event->buttons()),
                               shiftCode(event->modifiers()));
}

// A leave event carries no position, buttons or modifiers, so they are read from the current
// global state. The position can lie outside the widget.
void SoftButtonSurface::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_events && isEnabled())
        m_events->surfaceLeave(QPointF(mapFromGlobal(QCursor::pos())),
                               buttonCode(QGuiApplication::mouseButtons()),
                               shiftCode(QGuiApplication::keyboardModifiers()));
}

void SoftButtonSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (m_events && isEnabled())
        m_events->surfaceMouseMove(event->position(), buttonCode(event->buttons()),
                                   shiftCode(event->modifiers()));
}

void SoftButtonSurface::mousePressEvent(QMouseEvent* event)
{
    if (m_events && isEnabled())
        m_events->surfaceMousePress(event->position(), buttonCode(event->button()),
                                    shiftCode(event->modifiers()));
}

void SoftButtonSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_events && isEnabled())
        m_events->surfaceMouseRelease(event->position(), buttonCode(event->button()),
                                      shiftCode(event->modifiers()));
}

// The base version would call mousePressEvent; without it, the second press of a double click is
// reported only as a double click.
void SoftButtonSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_events && isEnabled())
        m_events->surfaceDoubleClick(buttonCode(event->button()));
}

void SoftButtonSurface::keyPressEvent(QKeyEvent* event)
{
    if (!m_events) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_events->surfaceKeyDown(event->key(), event->isAutoRepeat());
    const QString text = event->text();
    // surfaceKeyDown may have led to release(), hence the second check. Only the first UTF-16 unit
    // is sent, and units above 0x7FFF turn negative: U+AC00 arrives as -21504.
    if (!text.isEmpty() && m_events)
        m_events->surfaceCharacter(qint16(text.at(0).unicode()));
    if (event->key() != Qt::Key_Space)
        event->ignore(); // other keys go on to the host
}

void SoftButtonSurface::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_events) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_events->surfaceKeyUp(event->key(), event->isAutoRepeat());
    if (event->key() != Qt::Key_Space)
        event->ignore();
}
