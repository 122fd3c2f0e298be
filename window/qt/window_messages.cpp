#include "window/qt/window_messages.h"

#include "shell/qt/message_box.h"

#include <QWidget>

namespace
{

BoxKind boxKindOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return BoxKind::Error;
    case MessageKind::Warning:
        return BoxKind::Warning;
    case MessageKind::Question:
        break;
    }
    return BoxKind::Question;
}

} // namespace

bool WindowMessages::showBox(MessageKind kind, const std::string& text)
{
    // The box of a run whose window is not shown stands on its own.
    QWidget* parent = m_window.isVisible() ? &m_window : nullptr;
    return m_boxes.show(boxKindOf(kind), QString::fromStdString(text), parent);
}

void WindowMessages::sayOnStandardError(const std::string& text)
{
    ::sayOnStandardError(QString::fromStdString(text));
}
