#pragma once

#include "window/window_view.h"

class MessageBoxes;
class QWidget;

// The controller's messages on the program's message boxes and standard
// error. A box belongs to the window while the window is visible.
class WindowMessages final : public UserMessages
{
public:
    WindowMessages(MessageBoxes& boxes, QWidget& window) : m_boxes(boxes), m_window(window) {}

    bool showBox(MessageKind kind, const std::string& text) override;
    void sayOnStandardError(const std::string& text) override;

private:
    MessageBoxes& m_boxes;
    QWidget& m_window;
};
