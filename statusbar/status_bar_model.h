#pragma once

#include "statusbar/status_types.h"

#include <string>

// What the status bar at the foot of the window shows and where it sits,
// for every front end: one text with an optional 16 x 16 icon in front of
// it, in a sunken, flat or raised field.
class StatusBarModel
{
public:
    static constexpr int kMargin = 2;
    static constexpr int kHeight = 20;
    static constexpr int kIconSize = 16;

    // Where an icon kind comes from: the window that asked (or the host),
    // the application's own icon (a desktop icon when it has none), the
    // program's icon, or the system's standard message icons. Other values
    // show no icon.
    enum class IconSource { None, OwnerWindow, Application, Program, Standard };
    static IconSource iconSource(StatusIcon icon);

    // The bar's place in a host's client area of that size: along its foot,
    // inside the margin.
    struct Place {
        int left, top, width, height;
    };
    static Place placeIn(int clientWidth, int clientHeight);

    void show(std::string text, StatusFrame frame, StatusIcon icon);
    const std::string& text() const { return m_text; }
    StatusFrame frame() const { return m_frame; }
    StatusIcon icon() const { return m_icon; }
    // A wait text must be on screen before a blocking check starts, so the
    // bordered fields are painted before show() returns; a flat text waits
    // for the next paint.
    bool paintsAtOnce() const { return m_frame != StatusFrame::Flat; }

private:
    std::string m_text;
    StatusFrame m_frame = StatusFrame::Flat;
    StatusIcon m_icon = StatusIcon::None;
};
