#pragma once

#include "window/configuration_controller.h"
#include "window/qt/widget_view.h"
#include "window/qt/window_controls.h"
#include "window/qt/window_messages.h"

#include <QWidget>

#include <memory>

class EventRouting;
class MessageBoxes;
class StatusBar;

// The main window: the program's only window. It builds its controls from
// the control table and puts together, in layers, what serves them: the
// view that draws what the controller says (window/qt/widget_view.h), the
// controller that decides (window/configuration_controller.h), and the
// routing that hands the user's actions to the controller
// (window/qt/event_routing.h). It decides nothing itself.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // The application's services (window/controller_services.h) and the
    // boxes the window's messages show on.
    MainWindow(const WindowServices& services, MessageBoxes& boxes);
    ~MainWindow() override;

    // Loads the controller: the engine and the settings, then either a
    // hidden watch or the window shown.
    void load();

    ConfigurationController& controller() { return m_controller; }
    const MainWindowControls& controls() const { return m_controls; }
    StatusBar& statusBar() const { return *m_statusBar; }
    WidgetView& view() { return m_view; }

signals:
    // The window has unloaded: the engine is gone and the run may end.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab walk the window's tab stops (window/tab_order.h).
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MainWindowControls m_controls;
    std::unique_ptr<StatusBar> m_statusBar;
    WidgetView m_view;
    WindowMessages m_messages;
    ConfigurationController m_controller;
    // Made once the controls stand; gone first, so that no action of the
    // user reaches a controller that is going.
    std::unique_ptr<EventRouting> m_routing;
};
