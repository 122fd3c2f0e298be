#pragma once

#include "window/configuration_controller.h"
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"
#include "window/win32/window_fonts.h"
#include "window/win32/window_messages.h"

#include <windows.h>

#include <functional>
#include <memory>

class ConsoleOutput;
class DialogKeys;
class EventLoop;
class EventRouting;

// The main window: the program's only window, a top-level window that a
// hidden run keeps hidden. It builds its controls from the control table
// and puts together, in layers, what serves them: the view that draws what
// the controller says (window/win32/win32_view.h), the controller that
// decides (window/configuration_controller.h), and the routing that hands
// the user's actions to the controller (event_routing.h, dialog_keys.h).
// It decides nothing itself.
class MainWindow
{
public:
    // The application's services (window/controller_services.h), the loop
    // the window lives on and the console it writes to.
    MainWindow(const WindowServices& services, EventLoop& loop, const ConsoleOutput& console);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Loads the controller: the engine and the settings, then either a
    // hidden watch or the window shown.
    void load();
    // Asks to close, as the caption bar's close does; true when the window
    // unloaded (or was not loaded).
    bool close();

    // The window has unloaded: the engine is gone and the run may end.
    void setUnloadedHandler(std::function<void()> unloaded) { m_unloaded = std::move(unloaded); }
    // The session ends: the run must end before the handler returns.
    void setSessionEndHandler(std::function<void()> ending) { m_sessionEnds = std::move(ending); }

    ConfigurationController& controller() { return m_controller; }
    HWND window() const { return m_window; }
    const WindowControls& controls() const { return m_controls; }
    Win32View& view() { return m_view; }

private:
    static HWND createFrame(MainWindow* owner);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void applyDpi(int dpi);

    EventLoop& m_loop;
    HWND m_window;
    WindowFonts m_fonts;
    WindowControls m_controls;
    Win32View m_view;
    WindowMessages m_messages;
    ConfigurationController m_controller;
    // Made once the controls stand; gone first, so that no action of the
    // user reaches a controller that is going.
    std::unique_ptr<EventRouting> m_routing;
    std::unique_ptr<DialogKeys> m_keys;
    std::function<void()> m_unloaded;
    std::function<void()> m_sessionEnds;
    HWND m_lastFocus = nullptr;
    HBRUSH m_listBrush = nullptr;
};
