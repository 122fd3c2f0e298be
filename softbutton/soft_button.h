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
class SoftButton : public QObject
{
    Q_OBJECT
public:
    explicit SoftButton(const QString& displayName, QWidget* parentWidget = nullptr);
    ~SoftButton() override;

    QWidget* widget() const;

    qint32 focusDraw() const;
    void setFocusDraw(qint32 v);
    quint32 focusColor() const;
    void setFocusColor(quint32 v);
    QString shellParameters() const;
    void setShellParameters(const QString& v);
    QString shellFile() const;
    void setShellFile(const QString& v);
    qint32 shellMode() const;
    void setShellMode(qint32 v);
    qint32 edgeBorder() const;
    void setEdgeBorder(qint32 v);
    bool edgeOnHover() const;
    void setEdgeOnHover(bool v);
    bool isEnabled() const;
    void setEnabled(bool v);
    quint32 backColor() const;
    void setBackColor(quint32 v);
    quint32 foreColor() const;
    void setForeColor(quint32 v);
    quint32 hoverColor() const;
    void setHoverColor(quint32 v);
    quint32 downColor() const;
    void setDownColor(quint32 v);
    // The font object: changing an attribute through it (bold, underline)
    // is no write of Font and shows from the next repaint.
    QFont& font();
    void setFont(const QFont& v);
    QString caption() const;
    void setCaption(const QString& v);
    qint32 mousePointer() const;
    bool setMousePointer(qint32 v); // false: out of the 16-bit range, refused
    QPixmap mouseIcon() const;
    void setMouseIcon(const QPixmap& v); // keeps the current hot spot
    // The pointer picture with its hot spot (the hand pointer's is (4, 0)).
    void setMouseIcon(const QPixmap& v, const QPoint& hotSpot);
    QPoint mouseIconHotSpot() const;
    bool trueFalse() const;
    void setTrueFalse(bool v);
    bool styleForList() const;
    void setStyleForList(bool v);
    quint8 helpTools() const;
    void setHelpTools(quint8 v);

    void refreshHover();

    // The character after the first "&" of the caption; null for none.
    QChar accessKey() const;

    // The button is held down (left button or Space) and not yet let go.
    bool pressed() const;
    // Acts as a completed click does (the Click event or the shell
    // request); nothing while the button is disabled. Used by assistive
    // technology.
    void press();

    // A new control takes its defaults.
    void initialise();
    // Restores the control from the host's store; false, with the store's
    // error set, when a stored value does not convert.
    bool load(PropertyStore& store);
    void save(PropertyStore& store) const;

signals:
    void clicked();
    void keyPressed(qint16& KeyAscii);
    void mouseMoved(qint16& Button, qint16& Shift, float& X, float& Y);
    void hoverChanged(bool mme);
    void mouseReleased(qint16& Button, qint16& Shift, float& X, float& Y);
    void mousePressed(qint16& Button, qint16& Shift, float& X, float& Y);
    // The instance's saved state changed; key names the property ("FoD"...).
    void propertyChanged(const QString& key);

private:
    struct State;
    State* d;
};
