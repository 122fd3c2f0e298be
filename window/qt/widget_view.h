#pragma once

#include "window/window_view.h"

struct MainWindowControls;
class QWidget;
class StatusBar;

// The main window as its controller sees it (window/window_view.h), drawn
// on the window's Qt controls. It only sets what the controller says: a
// value set here raises nothing of the user's.
//
// The members are defined in the files of the concern they serve:
//   widget_view.cpp     placement, showing, the folder dialog, Qt's language
//   control_texts.cpp   captions, texts, accessible names
//   control_states.cpp  enabled, visible, checked, underlined, focus
//   list_filling.cpp    the two list boxes
//   status_display.cpp  the status bar and the run state
class WidgetView final : public WindowView
{
public:
    WidgetView(QWidget& window, const MainWindowControls& controls, StatusBar& statusBar)
        : m_window(window), m_controls(controls), m_statusBar(statusBar)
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

private:
    QWidget& m_window;
    const MainWindowControls& m_controls;
    StatusBar& m_statusBar;
    bool m_shownOnce = false; // the window has been shown in this run
};
