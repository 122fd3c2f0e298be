#pragma once

#include "window/qt/window_controls.h"

class QWidget;

// Builds every control of the control table as a child of window, placed,
// coloured and in the state the table gives.
MainWindowControls buildWindowControls(QWidget& window);
