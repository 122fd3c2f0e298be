#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWidget;
class PropertyStore;

// The soft button: an owner-drawn button or link. The object holds the
// button's properties and logic; its surface (hwnd) is the widget that a
// host places. Colours are 0x00BBGGRR values or system colours 0x800000nn.
//
// This header is the contract the main window uses; the soft button code
// may add members, but keeps these.
class tlText : public QObject
{
    Q_OBJECT
public:
    explicit tlText(const QString& displayName, QWidget* parentWidget = nullptr);
    ~tlText() override;

    QWidget* hwnd() const;

    qint32 FocusDraw() const;
    void setFocusDraw(qint32 v);
    quint32 FocusColor() const;
    void setFocusColor(quint32 v);
    QString SEParameters() const;
    void setSEParameters(const QString& v);
    QString SEFile() const;
    void setSEFile(const QString& v);
    qint32 SEMode() const;
    void setSEMode(qint32 v);
    qint32 DEBorder() const;
    void setDEBorder(qint32 v);
    bool DEMove() const;
    void setDEMove(bool v);
    bool Enabled() const;
    void setEnabled(bool v);
    quint32 BackColor() const;
    void setBackColor(quint32 v);
    quint32 ForeColor() const;
    void setForeColor(quint32 v);
    quint32 MoveColor() const;
    void setMoveColor(quint32 v);
    quint32 DownColor() const;
    void setDownColor(quint32 v);
    // The font object: changing an attribute through it (bold, underline)
    // is no write of Font and shows from the next repaint.
    QFont& Font();
    void setFont(const QFont& v);
    QString Caption() const;
    void setCaption(const QString& v);
    qint32 MousePointer() const;
    bool setMousePointer(qint32 v); // false: out of the 16-bit range, refused
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap& v); // keeps the current hot spot
    // The pointer picture with its hot spot (the hand pointer's is (4, 0)).
    void setMouseIcon(const QPixmap& v, const QPoint& hotSpot);
    QPoint MouseIconHotSpot() const;
    bool TrueFalse() const;
    void setTrueFalse(bool v);
    bool StyleForList() const;
    void setStyleForList(bool v);
    quint8 HelpTools() const;
    void setHelpTools(quint8 v);

    void TLMM();

    // The character after the first "&" of the caption; null for none.
    QChar AccessKey() const;

    // A new control takes its defaults.
    void Initialise();
    // Restores the control from the host's store; false, with the store's
    // error set, when a stored value does not convert.
    bool Load(PropertyStore& store);
    void Save(PropertyStore& store) const;

signals:
    void Click();
    void KeyPress(qint16& KeyAscii);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMoveEnabled(bool mme);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    // The instance's saved state changed; key names the property ("FoD"...).
    void propertyChanged(const QString& key);

private:
    struct State;
    State* d;
};
