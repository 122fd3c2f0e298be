#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class StatusBarWidget;

// The status bar at the foot of a host window: one text with an optional
// 16 x 16 icon in front of it, drawn sunken (0), flat (0x100) or raised
// (0x200). Calls before create, or after the host is gone, do nothing.
class StatusBar
{
public:
    static constexpr qint32 kSunken = 0;
    static constexpr qint32 kFlat = 0x100;
    static constexpr qint32 kRaised = 0x200;

    // Icon selectors: 0 none, 1 the window's own icon, 32512..32517 the
    // standard icons (application, error, question, warning, information,
    // system logo).
    static constexpr qint32 kIconNone = 0;
    static constexpr qint32 kIconWindow = 1;
    static constexpr qint32 kIconError = 32513;
    static constexpr qint32 kIconWarning = 32515;
    static constexpr qint32 kIconInformation = 32516;

    StatusBar();
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Creates the bar as a child of the host; returns it (nullptr on failure).
    QWidget* create(QWidget* sbhWnd);
    // Shows a text with a drawing type and an icon; types 0 and 0x200 are
    // painted before the call returns.
    void setIconText(const QString& sbText, qint32 sbBorder, qint32 sbIcon,
                     QWidget* hParent = nullptr);
    // Lays the bar out again after the host changed size.
    void fitToHost();

    // What the bar shows now, for the window's tests.
    QString text() const;
    qint32 border() const;
    qint32 icon() const;
    QWidget* widget() const;

private:
    void redraw();

    QPointer<QWidget> m_host;
    QPointer<StatusBarWidget> m_bar;
    qint32 m_border = kFlat;
    qint32 m_iconSelector = kIconNone;
};
