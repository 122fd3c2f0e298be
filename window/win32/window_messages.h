#pragma once

#include "window/window_view.h"

#include <windows.h>

class ConsoleOutput;
class EventLoop;
struct WindowControls;

// The controller's messages on the system's message boxes (captioned with
// the program's title, their buttons in the window's language where the
// system has it) and on standard error. A box belongs to the window while
// the window is visible; the watch and the timers go on while it is open.
class WindowMessages final : public UserMessages
{
public:
    WindowMessages(HWND window, const WindowControls& controls, EventLoop& loop,
                   const ConsoleOutput& console, bool headless)
        : m_window(window), m_controls(controls), m_loop(loop), m_console(console),
          m_headless(headless)
    {
    }

    bool showBox(MessageKind kind, const std::string& text) override;
    void sayOnStandardError(const std::string& text) override;

private:
    HWND m_window;
    const WindowControls& m_controls;
    EventLoop& m_loop;
    const ConsoleOutput& m_console;
    bool m_headless;
};
