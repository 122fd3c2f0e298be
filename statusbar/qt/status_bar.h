#pragma once

#include "statusbar/status_bar_model.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class StatusBarWidget;

// The status bar at the foot of a host window: one text with an optional
// 16 x 16 icon in front of it. Calls before create, or after the host is
// gone, do nothing.
class StatusBar
{
public:
    StatusBar();
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Creates the bar as a child of the host; returns it (nullptr on failure).
    QWidget* create(QWidget* sbhWnd);
    // Shows a text with a frame and an icon (the window icon of parent, or
    // of the host when parent is null). Sunken and raised texts are painted
    // before the call returns.
    void setIconText(const QString& text, StatusFrame frame, StatusIcon icon,
                     QWidget* parent = nullptr);
    // Lays the bar out again after the host changed size.
    void fitToHost();

    // What the bar shows now, for the window's tests.
    QString text() const;
    StatusFrame frame() const;
    StatusIcon icon() const;
    QWidget* widget() const;

private:
    void redraw();

    QPointer<QWidget> m_host;
    QPointer<StatusBarWidget> m_bar;
    StatusBarModel m_model;
};
