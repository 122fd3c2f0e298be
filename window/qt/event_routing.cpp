#include "window/qt/event_routing.h"

#include "platform/linux/path_codec.h"
#include "softbutton/qt/soft_button.h"
#include "window/button_commands.h"
#include "window/configuration_controller.h"
#include "window/keyboard_routes.h"
#include "window/qt/window_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

#include <optional>

namespace
{

// The row whose selection the user sees, -1 when none is selected.
int selectedRowOf(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// The key of the window's key routes that event is, if any. Enter and
// Delete count with any modifiers, as they always have; F4 and Alt+Down
// only as such, so that Alt+F4 stays the window manager's.
std::optional<WindowKey> windowKeyOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return WindowKey::Enter;
    case Qt::Key_Delete:
        return WindowKey::Delete;
    case Qt::Key_F4:
        if (held == Qt::NoModifier)
            return WindowKey::F4;
        break;
    case Qt::Key_Down:
        if (held == Qt::AltModifier)
            return WindowKey::AltDown;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

EventRouting::EventRouting(QWidget& window, const MainWindowControls& controls,
                           ConfigurationController& controller)
    : m_controls(controls), m_controller(controller)
{
    ConfigurationController* target = &controller;
    for (const ButtonCommandRow& row : buttonCommands())
        connect(controls.softButtonOf(row.button), &SoftButton::clicked, this,
                [target, command = row.command] { (target->*command)(); });
    connect(controls.close, &SoftButton::clicked, &window, &QWidget::close);
    // The close button answers Escape anywhere in the window, as a dialog's
    // cancel button does; a box or dialog that is open takes Escape itself.
    auto* escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), controls.softButtonOf(kEscapeButton));
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, &window, &QWidget::close);
    for (const ControlRow& row : controlTable()) {
        SoftButton* button = controls.softButtonOf(row.id);
        if (!button)
            continue;
        connect(button, &SoftButton::hoverChanged, this,
                [target, id = row.id](bool entered) { target->pointerOver(id, entered); });
        connect(button, &SoftButton::shellRequestFailed, this,
                [target, id = row.id] { target->linkNotOpened(id, {}); });
    }

    const MainWindowControls* c = &controls;
    connect(c->destinationBox, &QLineEdit::textEdited, this, [target](const QString& text) {
        target->destinationTextEdited(platform::pathFromText(text));
    });
    connect(c->extensionBox, &QLineEdit::textEdited, this, [target](const QString& text) {
        target->extensionTextEdited(platform::nameBytesFromText(text));
    });
    // By mouse or keyboard; a refill or a clear of the program's raises
    // nothing (list_filling.cpp).
    connect(c->destinationList, &QListWidget::itemSelectionChanged, this,
            [target, c] { target->destinationSelected(selectedRowOf(c->destinationList)); });
    connect(c->extensionList, &QListWidget::itemSelectionChanged, this,
            [target, c] { target->extensionSelected(selectedRowOf(c->extensionList)); });
    connect(c->backupSwitch, &QCheckBox::clicked, this, [target, c] {
        target->backupSwitchClicked(c->backupSwitch->checkState() != Qt::Unchecked);
    });
    connect(c->languageSwitches, &QButtonGroup::idToggled, this, [target](int id, bool on) {
        if (on)
            target->chooseLanguage(Language(id));
    });
    for (const KeyRoute& route : keyRoutes())
        controls.widgetOf(route.control)->installEventFilter(this);
}

bool EventRouting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const std::optional<WindowKey> key = windowKeyOf(*static_cast<QKeyEvent*>(event));
    const std::optional<ControlId> control = m_controls.idOf(watched);
    if (!key || !control)
        return false;
    const std::optional<ControlId> button = routedButton(*control, *key);
    const ButtonCommand command = button ? commandOf(*button) : nullptr;
    if (command == nullptr)
        return false;
    // The command runs even while its button is disabled.
    (m_controller.*command)();
    return true; // the window's key, not the control's
}
