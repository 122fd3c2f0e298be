#pragma once

#include "softbutton/soft_button_model.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QShortcut;

// The soft button: an owner-drawn button or link. The widget owns its
// model (softbutton/soft_button_model.h), which holds the properties
// and decides the input; the widget feeds it Qt's events, paints it and
// carries out its effects. Colours are 0x00BBGGRR values or system colours
// 0x800000nn.
//
// font(), setFont(), isEnabled() and setEnabled() stand in for QWidget's:
// font() is the button's own paint font, isEnabled() the button's own
// setting (QWidget::isEnabled() also says whether a disabled host blocks it).
class SoftButton : public QWidget
{
    Q_OBJECT
public:
    explicit SoftButton(const QString& displayName, QWidget* parent = nullptr);
    ~SoftButton() override;

    // The widget a host places: the button itself.
    QWidget* widget() { return this; }
    const soft_button::Model& model() const { return m_model; }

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
    // Writes a property by its row of the stored property table
    // (softbutton/stored_properties.h), as its own setter above does; false
    // when a number is refused as out of range.
    bool setStoredNumber(soft_button::Property property, qint64 v);
    void setStoredText(soft_button::Property property, const QString& v);

    // Looks whether the pointer is over the button now.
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

signals:
    void clicked();
    void hoverChanged(bool inside);
    // The button's shell request found nothing to open its target.
    void shellRequestFailed();
    // The instance's saved state changed; key names the property ("FoD"...).
    void propertyChanged(const QString& key);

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
    // Carries out what the model asked for, in order. The host's handlers
    // run on the way and may release this button: false once it is gone,
    // and then the caller must not touch it any more.
    bool applyEffects();
    void applyDefault(const soft_button::StoredProperty& entry);
    void setAccessShortcuts(QChar key);
    void showPointer();
    QRect innerRect() const;

    soft_button::Model m_model;
    // The paint font.
    QFont m_font;
    QPixmap m_mouseIcon;
    QPoint m_mouseIconHotSpot{0, 0};
    QShortcut* m_accessShortcut = nullptr;
    QShortcut* m_accessShortcutShifted = nullptr;
};
