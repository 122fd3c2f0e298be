#pragma once

#include "window/control_table.h"

#include <span>

class ConfigurationController;

// The controller's command behind each of the window's buttons that has
// one. The links open their targets themselves and raise no click; the
// close button closes the window, as each front end does it.
using ButtonCommand = void (ConfigurationController::*)();

struct ButtonCommandRow {
    ControlId button;
    ButtonCommand command;
};

std::span<const ButtonCommandRow> buttonCommands();

// The command of a button; nullptr for one without.
ButtonCommand commandOf(ControlId button);
