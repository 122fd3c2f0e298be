#pragma once

#include <windows.h>

// The fonts of the main window at its dots per inch: the system's message
// font for the standard controls, and the soft buttons' own (8.25 point
// MS Sans Serif, Central European, as the window stores its buttons).
class WindowFonts
{
public:
    WindowFonts() = default;
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // Makes the fonts for dpi anew.
    void makeFor(int dpi);
    HFONT controls() const { return m_controls; }
    LOGFONTW controlsLook() const { return m_controlsLook; }
    LOGFONTW softButtonLook() const { return m_softButtonLook; }

private:
    void release();

    HFONT m_controls = nullptr;
    LOGFONTW m_controlsLook{};
    LOGFONTW m_softButtonLook{};
};
