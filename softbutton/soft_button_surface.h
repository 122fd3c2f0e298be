#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QShortcut;
class SoftButton;

// What a soft button does with the notifications of its surface. Mouse
// buttons and shift states come in the classic codes: buttons 1 left,
// 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
class SurfaceEvents
{
public:
    virtual ~SurfaceEvents() = default;
    virtual void surfacePaint(QPainter& painter, const QRect& area) = 0;
    virtual void surfaceResize() = 0;
    virtual void surfaceShow() = 0;
    virtual void surfaceFocusIn() = 0;
    virtual void surfaceFocusOut() = 0;
    virtual void surfaceEnter(const QPointF& pos, qint16 button, qint16 shift) = 0;
    virtual void surfaceLeave(const QPointF& pos, qint16 button, qint16 shift) = 0;
    virtual void surfaceMouseMove(const QPointF& pos, qint16 button, qint16 shift) = 0;
    virtual void surfaceMousePress(const QPointF& pos, qint16 button, qint16 shift) = 0;
    virtual void surfaceMouseRelease(const QPointF& pos, qint16 button, qint16 shift) = 0;
    virtual void surfaceDoubleClick(qint16 button) = 0;
    virtual void surfaceKeyDown(int key, bool autoRepeat) = 0;
    virtual void surfaceKeyUp(int key, bool autoRepeat) = 0;
    virtual void surfaceCharacter(qint16 code) = 0;
    virtual void surfaceAccessKey(QChar key) = 0;
};

// The widget a host places for a soft button. It holds the values that
// live on the surface (colours, pointer shape and picture) and hands every
// notification to the button's logic.
class SoftButtonSurface : public QWidget
{
    Q_OBJECT
public:
    SoftButtonSurface(SurfaceEvents* events, QWidget* parent);
    ~SoftButtonSurface() override;

    // The button object is being released: cut the surface off from it and
    // release the surface too, later if it is inside one of its own events
    // (a Click handler that closes the window, for instance).
    void release();

    quint32 backColor = 0;
    quint32 foreColor = 0;
    qint16 mousePointer = 0;
    QPixmap mouseIcon;
    QPoint mouseIconHotSpot{0, 0};
    // The button this surface shows, for its accessible interface.
    QPointer<SoftButton> button;

    // Alt with the character (in either case) presses the button.
    void setAccessKey(QChar key);
    QChar accessKey() const { return m_accessKey; }

    static qint16 buttonCode(Qt::MouseButtons buttons);
    static qint16 shiftCode(Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    SurfaceEvents* m_events;
    int m_dispatchDepth = 0;
    QChar m_accessKey;
    QShortcut* m_accessShortcut = nullptr;
    QShortcut* m_accessShortcutShifted = nullptr;
};
