#include "window/qt/event_routing.h"

#include "shell/qt/path_codec.h"
#include "softbutton/focus_marks.h"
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
#include <QRadioButton>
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

// The arrow key that event is, when pressed without Ctrl, Alt or Meta.
std::optional<ArrowKey> arrowKeyOf(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left:
        return ArrowKey::Left;
    case Qt::Key_Up:
        return ArrowKey::Up;
    case Qt::Key_Right:
        return ArrowKey::Right;
    case Qt::Key_Down:
        return ArrowKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

EventRouting::EventRouting(QWidget& window, const MainWindowControls& controls,
                           ConfigurationController& controller)
    : m_window(window), m_controls(controls), m_controller(controller)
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
    for (const TabStop& stop : tabStops()) {
        if (!stop.group)
            continue;
        for (ControlId id : stop.controls)
            controls.widgetOf(id)->installEventFilter(this);
    }
}

FocusState EventRouting::focusState() const
{
    const MainWindowControls* c = &m_controls;
    const QWidget* window = &m_window;
    return {.reachable =
                [c, window](ControlId id) {
                    const QWidget* widget = c->widgetOf(id);
                    return widget->isVisibleTo(window) && widget->isEnabled();
                },
            .checked =
                [c](ControlId id) {
                    const auto* option = qobject_cast<const QRadioButton*>(c->widgetOf(id));
                    return option != nullptr && option->isChecked();
                }};
}

void EventRouting::showKeyboardCues()
{
    // Qt marks the window so itself when the focus moves in a Tab key's
    // event; a move the program makes for a key says so here too, and the
    // styles draw their focus frames by it.
    if (soft_button::showsKeyboardCues(soft_button::FocusCause::Keyboard))
        m_window.setAttribute(Qt::WA_KeyboardFocusChange);
}

bool EventRouting::moveFocus(bool forward)
{
    const std::optional<ControlId> target =
        tabTarget(m_controls.idOf(m_window.focusWidget()), forward, focusState());
    if (!target)
        return false;
    showKeyboardCues();
    m_controls.widgetOf(*target)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool EventRouting::moveAmongSwitches(ControlId from, ArrowKey key)
{
    const std::optional<ControlId> target = arrowTarget(from, key, focusState());
    if (!target)
        return true; // no other switch: the key moves nothing
    showKeyboardCues();
    auto* option = qobject_cast<QRadioButton*>(m_controls.widgetOf(*target));
    const bool back = key == ArrowKey::Left || key == ArrowKey::Up;
    option->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Moving onto a switch chooses it, as in any group of them.
    option->click();
    return true;
}

bool EventRouting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    const std::optional<ControlId> control = m_controls.idOf(watched);
    if (!control)
        return false;
    const std::optional<TabStop> stop = tabStopOf(*control);
    if (const std::optional<ArrowKey> arrow = arrowKeyOf(keyEvent); arrow && stop && stop->group)
        return moveAmongSwitches(*control, *arrow);
    const std::optional<WindowKey> key = windowKeyOf(keyEvent);
    if (!key)
        return false;
    const std::optional<ControlId> button = routedButton(*control, *key);
    const ButtonCommand command = button ? commandOf(*button) : nullptr;
    if (command == nullptr)
        return false;
    // The command runs even while its button is disabled.
    (m_controller.*command)();
    return true; // the window's key, not the control's
}
