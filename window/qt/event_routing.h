#pragma once

#include "window/keyboard_routes.h"
#include "window/tab_order.h"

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

    // Tab (forward) and Shift+Tab: the focus to the next stop of the tab
    // order (window/tab_order.h); false when no stop can take it.
    bool moveFocus(bool forward);

protected:
    // The keys of the window's key routes (window/keyboard_routes.h) run
    // their buttons' commands; the arrow keys move among the language
    // switches and choose.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusState focusState() const;
    bool moveAmongSwitches(ControlId from, ArrowKey key);
    // The keyboard moved the focus: the window shows where it is from now.
    void showKeyboardCues();

    QWidget& m_window;
    const MainWindowControls& m_controls;
    ConfigurationController& m_controller;
};
