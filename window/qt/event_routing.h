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
    // Close asks window to close, as its caption bar does.
    EventRouting(QWidget& window, const MainWindowControls& controls,
                 ConfigurationController& controller);

protected:
    // Enter in the destination and extension boxes and Delete in the two
    // lists run their commands.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const MainWindowControls& m_controls;
    ConfigurationController& m_controller;
};
