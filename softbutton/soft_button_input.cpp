// The soft button's drawing, pointer, keyboard and focus handling, and the
// action of a completed click.
#include "softbutton/colours.h"
#include "softbutton/edge_painter.h"
#include "softbutton/shell_request.h"
#include "softbutton/soft_button_state.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

namespace
{
// A new control's size: 1035 x 345 twips.
constexpr int kFirstWidth = 69;
constexpr int kFirstHeight = 23;
constexpr int kInnerMargin = 3;
constexpr qint16 kLeftButton = 1;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
} // namespace

QRect SoftButton::State::clientRect() const
{
    return surface ? surface->rect() : QRect();
}

QRect SoftButton::State::innerRect() const
{
    return clientRect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
}

void SoftButton::State::applyPaintState()
{
    if (!(hover && !release))
        hover = false;
}

quint32 SoftButton::State::captionColour()
{
    if (hover && !release)
        return down ? downColor : moveColor;
    hover = false;
    return surface ? surface->foreColor : 0;
}

void SoftButton::State::repaintWhole()
{
    applyPaintState();
    if (surface && surface->isVisible())
        surface->repaint();
}

void SoftButton::State::repaintInner()
{
    applyPaintState();
    if (surface && surface->isVisible())
        surface->repaint(innerRect());
}

quint32 SoftButton::State::edgeKind() const
{
    switch (deBorder) {
    case 0:
        if (down)
            return edges::kSunkenOuter;
        return deMove ? edges::kRaisedInner : edges::kRaisedOuter;
    case 1:
        return down ? edges::kEdgeSunken : edges::kEdgeRaised;
    case 2:
        return down ? edges::kSunkenOuter : edges::kRaisedInner;
    default:
        return 0;
    }
}

quint32 SoftButton::State::edgeFlags() const
{
    switch (deBorder) {
    case 0:
        return deMove ? edges::kRect : (edges::kRect | edges::kSoft);
    case 1:
        return edges::kRect | edges::kSoft;
    case 2:
        return edges::kRect;
    default:
        return 0;
    }
}

void SoftButton::State::surfacePaint(QPainter& painter, const QRect& /*area*/)
{
    const QPalette& palette = surface->palette();
    const QRect client = clientRect();
    // Every paint starts from a clean background: no trace of a former
    // edge, focus mark or caption position survives.
    painter.fillRect(client, colours::resolve(surface->backColor, palette));

    painter.setFont(font);
    const QSize textSize = edges::captionSize(font, caption);
    QPoint origin = edges::captionOrigin(client.size(), textSize);
    if (down)
        origin += QPoint(1, 1);
    const quint32 colour = captionColour();
    if (enabled) {
        painter.setPen(colours::resolve(colour, palette));
        painter.drawText(QRect(origin, textSize), edges::captionTextFlags() | Qt::TextDontClip,
                         caption);
    } else {
        edges::drawEmbossedText(painter, origin, caption, palette);
    }

    QRect edgeRect = client;
    if (focus && !down) {
        if (focusDraw == 0) {
            edges::drawFocusLine(painter, client, colours::resolve(focusColor, palette));
            edgeRect = QRect(0, 0, client.width() - 1, client.height() - 1);
        } else if (focusDraw == 1) {
            edges::drawInvertedFocusRect(painter, innerRect());
        }
    }
    if (!deMove || hover)
        edges::drawEdge(painter, edgeRect, edgeKind(), edgeFlags(), palette);
}

void SoftButton::State::surfaceResize()
{
    if (firstSize) {
        firstSize = false;
        surface->resize(kFirstWidth, kFirstHeight);
    }
    // The rectangles follow the surface's size at every use.
}

void SoftButton::State::surfaceShow()
{
    shown = true;
    surface->setFocusPolicy(focusDraw == 2 ? Qt::ClickFocus : Qt::StrongFocus);
}

void SoftButton::State::surfaceFocusIn()
{
    focus = true;
    repaintWhole();
}

void SoftButton::State::surfaceFocusOut()
{
    if (!focus)
        return;
    focus = false;
    hover = false;
    down = false;
    repaintWhole();
}

void SoftButton::State::track(const QPointF& pos, qint16 button, qint16 shift)
{
    trackAt(pos, button, shift, float(pos.x()), float(pos.y()));
}

void SoftButton::State::trackAt(const QPointF& pos, qint16 button, qint16 shift, float x, float y)
{
    bool changed = false;
    const QPoint point(qFloor(pos.x()), qFloor(pos.y()));
    if (clientRect().contains(point)) {
        captured = true;
        if (!hover) {
            hover = true;
            emit q->hoverChanged(true);
            changed = true;
        }
    } else {
        captured = false;
        hover = false;
        emit q->hoverChanged(false);
        changed = true;
    }
    if (changed && surface) {
        down = false;
        repaintWhole();
    }
    emit q->mouseMoved(button, shift, x, y);
}

void SoftButton::State::surfaceEnter(const QPointF& pos, qint16 button, qint16 shift)
{
    // Entering is the first move seen over the control.
    if (!captured)
        track(pos, button, shift);
}

void SoftButton::State::surfaceLeave(const QPointF& pos, qint16 button, qint16 shift)
{
    // The control holds the pointer while it is inside, so it sees the
    // first move that leaves it, and then no more.
    if (captured)
        track(clientRect().contains(pos.toPoint()) ? QPointF(-1, -1) : pos, button, shift);
}

void SoftButton::State::surfaceMouseMove(const QPointF& pos, qint16 button, qint16 shift)
{
    const bool inside = clientRect().contains(QPoint(qFloor(pos.x()), qFloor(pos.y())));
    // Moves outside reach the control only while it still holds the pointer.
    if (inside || captured)
        track(pos, button, shift);
}

void SoftButton::State::pressLeft(qint16 button, qint16 shift, float x, float y)
{
    down = true;
    repaintWhole();
    emit q->mousePressed(button, shift, x, y);
}

void SoftButton::State::surfaceMousePress(const QPointF& pos, qint16 button, qint16 shift)
{
    if (button != kLeftButton)
        return;
    // A press always comes with the pointer over the control; make sure the
    // control has seen it there.
    if (!captured)
        track(pos, 0, shift);
    pressLeft(button, shift, float(pos.x()), float(pos.y()));
}

void SoftButton::State::surfaceMouseRelease(const QPointF& pos, qint16 button, qint16 shift)
{
    if (button != kLeftButton)
        return;
    // Let go after the pointer left: the control no longer holds it.
    if (!captured)
        return;
    down = false;
    release = true;
    repaintWhole();
    const QPointer<SoftButton> alive = q; // the host's Click handler may release the control
    action();
    if (!alive)
        return;
    release = false;
    float x = float(pos.x());
    float y = float(pos.y());
    emit q->mouseReleased(button, shift, x, y);
    if (accessKeyUsed == 1)
        repaintWhole();
}

void SoftButton::State::surfaceDoubleClick(qint16 button)
{
    if (button != kLeftButton)
        return;
    // The second press of a double click acts as a press. Qt may deliver
    // that press itself just before the double click; then it was handled
    // already and is not repeated.
    if (!down)
        pressLeft(1, 0, 0.0f, 0.0f);
    captured = true;
}

void SoftButton::State::surfaceKeyDown(int key, bool /*autoRepeat*/)
{
    if (key != Qt::Key_Space || down)
        return;
    down = true;
    hover = true;
    repaintWhole();
}

void SoftButton::State::surfaceKeyUp(int key, bool autoRepeat)
{
    // Held keys repeat their release too; only the real one counts.
    if (key != Qt::Key_Space || autoRepeat)
        return;
    down = false;
    release = true;
    hover = false;
    repaintWhole();
    const QPointer<SoftButton> alive = q;
    action();
    if (alive)
        release = false;
}

void SoftButton::State::surfaceCharacter(qint16 code)
{
    emit q->keyPressed(code);
}

void SoftButton::State::surfaceAccessKey(QChar key)
{
    accessKeyUsed = 1;
    const int code = int(key.unicode());
    if (code == kEnter) {
        action();
        return;
    }
    if (code == kEscape)
        return; // the control is never a host's cancel button
    if (!accessKey.isNull() &&
        (key == accessKey.toUpper() || key == accessKey.toLower() || key == accessKey))
        action();
}

void SoftButton::State::action()
{
    switch (seMode) {
    case 0:
        emit q->clicked();
        return;
    case 1:
        shell_request::openAddress(QStringLiteral("http://") + seFile);
        return;
    case 2:
        shell_request::openAddress(QStringLiteral("mailto:") + seFile);
        return;
    case 3:
        shell_request::openFile(seFile, seParameters);
        return;
    default:
        return; // no target: nothing to open
    }
}

void SoftButton::State::labels()
{
    switch (seMode) {
    case 0:
        q->setCaption(displayName);
        q->setShellParameters(QString());
        q->setShellFile(QString());
        break;
    case 1:
        q->setCaption(QStringLiteral("Internet"));
        q->setShellParameters(QString());
        break;
    case 2:
        q->setCaption(QStringLiteral("E-mail"));
        q->setShellParameters(QString());
        break;
    case 3:
        q->setCaption(QStringLiteral("Run-file"));
        break;
    default:
        break;
    }
}

void SoftButton::refreshHover()
{
    const QPointF pos =
        d->surface ? QPointF(d->surface->mapFromGlobal(QCursor::pos())) : QPointF(-1, -1);
    // Reported with zeros: a check the host asked for, not a move.
    d->trackAt(pos, 0, 0, 0.0f, 0.0f);
}
