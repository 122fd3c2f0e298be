#pragma once

#include "softbutton/win32/soft_button.h"
#include "statusbar/win32/status_bar.h"
#include "window/control_table.h"
#include "window/texts.h"
#include "window/win32/run_indicator.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

// The main window's controls by ControlId (see window/control_table.cpp):
// each control's window, and the soft button of each control that is one.
// Data only: the window builds them (control_building.h), the view sets
// them, the event routing listens to them.
struct WindowControls {
    // The number each control's window carries (WM_COMMAND's identifier).
    static constexpr int kFirstCommandId = 100;

    std::vector<HWND> windows;
    std::vector<std::unique_ptr<SoftButton>> softButtons;
    RunIndicator runIndicator;
    StatusBar statusBar;
    // The fonts a label was made smaller with to fit, by ControlId.
    std::vector<HFONT> labelFonts;
    // While above zero the program sets a value: what the controls report
    // then is no action of the user's.
    int programChanges = 0;
    // The language the window speaks: its boxes' buttons follow it.
    Language language = Language::None;

    WindowControls() = default;
    ~WindowControls()
    {
        for (HFONT font : labelFonts) {
            if (font)
                DeleteObject(font);
        }
    }
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    HWND windowOf(ControlId id) const { return windows[std::size_t(id)]; }
    SoftButton* softButtonOf(ControlId id) const { return softButtons[std::size_t(id)].get(); }
    // The control a child window is, nothing for any other window.
    std::optional<ControlId> idOf(HWND window) const
    {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i] == window && window)
                return ControlId(i);
        }
        return std::nullopt;
    }
    static int commandIdOf(ControlId id) { return kFirstCommandId + int(id); }
};

// Marks the values the program sets for as long as it lives.
class ProgramChange
{
public:
    explicit ProgramChange(WindowControls& controls) : m_controls(controls)
    {
        ++m_controls.programChanges;
    }
    ~ProgramChange() { --m_controls.programChanges; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    WindowControls& m_controls;
};
