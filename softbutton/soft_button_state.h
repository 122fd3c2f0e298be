#pragma once

// The inner state of a soft button, shared by the files that implement
// SoftButton (properties, drawing and input, persistence).
#include "softbutton/soft_button.h"
#include "softbutton/soft_button_surface.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

struct SoftButton::State final : public SurfaceEvents {
    explicit State(SoftButton* owner) : q(owner) {}

    SoftButton* q;
    QPointer<SoftButtonSurface> surface;
    QString displayName;

    // Properties held by the control itself; the others live on the surface.
    qint32 focusDraw = 0;
    quint32 focusColor = 0;
    QString seParameters;
    QString seFile;
    qint32 seMode = 0;
    qint32 deBorder = 0;
    bool deMove = false;
    quint32 moveColor = 0;
    quint32 downColor = 0;
    QFont font;
    quint8 fontCharSet = 1; // default character set until a stored font names one
    QString caption;
    QChar accessKey; // null: none
    bool trueFalse = false;
    bool styleForList = false;
    quint8 helpTools = 0;

    // Drawing and input state.
    bool firstSize = false;
    bool enabled = true;
    bool focus = false;
    bool shown = false;
    bool down = false;
    bool hover = false;
    bool release = false;
    bool captured = false; // the pointer was seen inside and has not been seen leaving
    qint32 accessKeyUsed = 0;

    QRect clientRect() const;
    QRect innerRect() const;

    // Repaint requests: painted before they return when the surface is
    // visible. The paint's effect on the pointer-over state applies in any
    // case, so the state does not depend on whether the control is visible.
    void repaintWhole();
    void repaintInner();
    void applyPaintState();
    quint32 captionColour();

    quint32 edgeKind() const;
    quint32 edgeFlags() const;

    // Pointer tracking at pos; the MouseMove event reports x and y.
    void track(const QPointF& pos, qint16 button, qint16 shift);
    void trackAt(const QPointF& pos, qint16 button, qint16 shift, float x, float y);
    void pressLeft(qint16 button, qint16 shift, float x, float y);
    void action();
    void labels();

    // SurfaceEvents
    void surfacePaint(QPainter& painter, const QRect& area) override;
    void surfaceResize() override;
    void surfaceShow() override;
    void surfaceFocusIn() override;
    void surfaceFocusOut() override;
    void surfaceEnter(const QPointF& pos, qint16 button, qint16 shift) override;
    void surfaceLeave(const QPointF& pos, qint16 button, qint16 shift) override;
    void surfaceMouseMove(const QPointF& pos, qint16 button, qint16 shift) override;
    void surfaceMousePress(const QPointF& pos, qint16 button, qint16 shift) override;
    void surfaceMouseRelease(const QPointF& pos, qint16 button, qint16 shift) override;
    void surfaceDoubleClick(qint16 button) override;
    void surfaceKeyDown(int key, bool autoRepeat) override;
    void surfaceKeyUp(int key, bool autoRepeat) override;
    void surfaceCharacter(qint16 code) override;
    void surfaceAccessKey(QChar key) override;
};
