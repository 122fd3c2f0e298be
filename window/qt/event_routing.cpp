#include "window/qt/event_routing.h"

#include "platform/linux/path_codec.h"
#include "softbutton/qt/soft_button.h"
#include "window/configuration_controller.h"
#include "window/qt/window_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace
{

// The row whose selection the user sees, -1 when none is selected.
int selectedRowOf(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The command of each button that has one. The links open their targets
// themselves and raise no click.
struct ButtonCommand {
    ControlId button;
    void (ConfigurationController::*command)();
};
constexpr ButtonCommand kButtonCommands[] = {
    {ControlId::SourceBrowse, &ConfigurationController::chooseSourceFolder},
    {ControlId::BackupBrowse, &ConfigurationController::chooseBackupFolder},
    {ControlId::DestinationBrowse, &ConfigurationController::chooseDestinationFolder},
    {ControlId::AddDestination, &ConfigurationController::addTypedDestination},
    {ControlId::RemoveDestination, &ConfigurationController::removeSelectedDestination},
    {ControlId::AddExtension, &ConfigurationController::addTypedExtension},
    {ControlId::RemoveExtension, &ConfigurationController::removeSelectedExtension},
    {ControlId::StartStop, &ConfigurationController::startStop},
};

} // namespace

EventRouting::EventRouting(QWidget& window, const MainWindowControls& controls,
                           ConfigurationController& controller)
    : m_controls(controls), m_controller(controller)
{
    ConfigurationController* target = &controller;
    for (const ButtonCommand& row : kButtonCommands)
        connect(controls.softButtonOf(row.button), &SoftButton::clicked, this,
                [target, command = row.command] { (target->*command)(); });
    connect(controls.close, &SoftButton::clicked, &window, &QWidget::close);
    for (const ControlRow& row : controlTable()) {
        if (SoftButton* button = controls.softButtonOf(row.id))
            connect(button, &SoftButton::hoverChanged, this,
                    [target, id = row.id](bool entered) { target->pointerOver(id, entered); });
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
    for (QObject* control :
         {static_cast<QObject*>(c->destinationBox), static_cast<QObject*>(c->extensionBox),
          static_cast<QObject*>(c->destinationList), static_cast<QObject*>(c->extensionList)})
        control->installEventFilter(this);
}

bool EventRouting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter runs the command even while its button is disabled.
        if (isEnter(key) && watched == m_controls.destinationBox)
            m_controller.addTypedDestination();
        else if (isEnter(key) && watched == m_controls.extensionBox)
            m_controller.addTypedExtension();
        else if (key == Qt::Key_Delete && watched == m_controls.destinationList)
            m_controller.removeSelectedDestination();
        else if (key == Qt::Key_Delete && watched == m_controls.extensionList)
            m_controller.removeSelectedExtension();
    }
    return QObject::eventFilter(watched, event);
}
