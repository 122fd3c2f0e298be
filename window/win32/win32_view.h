#pragma once

#include "window/window_view.h"

#include <windows.h>

class EventLoop;
class WindowFonts;
struct WindowControls;

// The main window as its controller sees it (window/window_view.h), drawn
// on the window's Win32 controls. It only sets what the controller says: a
// value set here raises nothing of the user's.
//
// The members are defined in the files of the concern they serve:
//   win32_view.cpp      placement, showing, the folder dialog, the language
//   control_texts.cpp   captions, texts, accessible names
//   control_states.cpp  enabled, visible, checked, underlined, focus
//   list_filling.cpp    the two list boxes
//   status_display.cpp  the status bar and the run state
class Win32View final : public WindowView
{
public:
    // The stored width and height include the frame and caption bar, which
    // differ between systems and styles: one fixed allowance (in pixels at
    // 96 dots per inch, as the Linux edition's) converts both ways, so the
    // round trip stays exact and the default size gives the window its
    // designed client area.
    static constexpr SIZE kFrameAllowance{6, 32};

    Win32View(HWND window, WindowControls& controls, const WindowFonts& fonts, EventLoop& loop)
        : m_window(window), m_controls(controls), m_fonts(fonts), m_loop(loop)
    {
    }

    // The window has been shown (from then on it has a geometry to keep).
    void noteShown() { m_shownOnce = true; }

    void setText(ControlId id, const std::string& text) override;
    void setPathText(ControlId id, const std::filesystem::path& path) override;
    void setAccessibleName(ControlId id, const std::string& name) override;
    void setEnabled(ControlId id, bool enabled) override;
    void setVisible(ControlId id, bool visible) override;
    void setChecked(ControlId id, bool checked) override;
    void setUnderlined(ControlId id, bool underlined) override;
    void setFocus(ControlId id) override;
    void fillList(ControlId list, const std::vector<ListRow>& rows) override;
    void clearSelection(ControlId list) override;
    void showStatus(const std::string& text, StatusFrame frame, StatusIcon icon) override;
    void showRunState(bool watching) override;
    void useLanguage(Language language) override;
    void placeWindow(const WindowPlacement& placement) override;
    void showWindow() override;
    bool isShown() const override;
    std::optional<WindowGeometry> geometry() const override;
    void closeWindow() override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override;

    // Fits a label's width to its caption again (after a change of DPI).
    void fitLabel(ControlId id);
    // Sets a list's width for scrolling to its longest row again (after a
    // change of DPI).
    void fitListExtent(ControlId list);

private:
    // Gives a label its caption, fitted to it (see control_texts.cpp).
    void showLabel(ControlId id, const std::wstring& caption);

    HWND m_window;
    WindowControls& m_controls;
    const WindowFonts& m_fonts;
    EventLoop& m_loop;
    bool m_shownOnce = false;
};
