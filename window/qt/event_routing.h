#pragma once

#include <QObject>

class ConfigurationController;
class QEvent;
class QWidget;
struct MainWindowControls;

// The user's actions, as the controls and keys raise them, handed to the
// controller. Only what the user does reaches it: the signals taken here
// do not come for values the program sets (widget_view.h).
class EventRouting : public QObject
{
public:
    // Close, and Escape anywhere in the window, ask window to close, as its
    // caption bar does.
    EventRouting(QWidget& window, const MainWindowControls& controls,
                 ConfigurationController& controller);

protected:
    // The keys of the window's key routes (window/keyboard_routes.h) run
    // their buttons' commands.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const MainWindowControls& m_controls;
    ConfigurationController& m_controller;
};
