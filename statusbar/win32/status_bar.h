#pragma once

#include "statusbar/status_bar_model.h"

#include <windows.h>

#include <string>

// The status bar at the foot of a host window on the system's status bar
// control (msctls_statusbar32): one part with the text and a 16 x 16 icon
// (scaled to the host's dots per inch) in front of it, in the frame the
// model says: sunken (the control's default), flat (no borders) or raised
// (pop-out). Calls before create do nothing.
class StatusBar
{
public:
    StatusBar() = default;
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Creates the bar as a child of host; returns it (null on failure).
    HWND create(HWND host, HFONT font);
    // Shows a text (UTF-8) with a frame and an icon; sunken and raised
    // texts are painted before the call returns.
    void setIconText(const std::string& text, StatusFrame frame, StatusIcon icon);
    // Lays the bar along the host's foot again (after a size or DPI change).
    void fitToHost();

    HWND window() const { return m_bar; }
    // What the bar shows now.
    std::wstring text() const;
    StatusFrame frame() const { return m_model.frame(); }
    StatusIcon icon() const { return m_model.icon(); }
    HICON shownIcon() const { return m_icon; }

private:
    HICON iconFor(StatusIcon icon, int size, bool& owned) const;
    void releaseIcon();

    HWND m_host = nullptr;
    HWND m_bar = nullptr;
    StatusBarModel m_model;
    HICON m_icon = nullptr;
    bool m_iconOwned = false;
};
