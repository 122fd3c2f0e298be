// The user's actions, as the controls and keys raise them, handed to the
// controller. Only what the user does reaches it: the signals taken here
// do not come for values the program sets (control_states.cpp).
#include "platform/linux/path_codec.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/main_window.h"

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

void MainWindow::connectControls()
{
    ConfigurationController* controller = &m_controller;
    for (const ButtonCommand& row : kButtonCommands)
        connect(softButtonOf(row.button), &SoftButton::clicked, this,
                [controller, command = row.command] { (controller->*command)(); });
    connect(m_controls.close, &SoftButton::clicked, this, &QWidget::close);
    for (const ControlRow& row : controlTable()) {
        if (SoftButton* button = softButtonOf(row.id))
            connect(
                button, &SoftButton::hoverChanged, this,
                [controller, id = row.id](bool entered) { controller->pointerOver(id, entered); });
    }

    const MainWindowControls& c = m_controls;
    connect(c.destinationBox, &QLineEdit::textEdited, this, [controller](const QString& text) {
        controller->destinationTextEdited(platform::pathFromText(text));
    });
    connect(c.extensionBox, &QLineEdit::textEdited, this, [controller](const QString& text) {
        controller->extensionTextEdited(platform::nameBytesFromText(text));
    });
    // By mouse or keyboard; a refill or a clear of the program's raises
    // nothing (list_filling.cpp).
    connect(c.destinationList, &QListWidget::itemSelectionChanged, this, [this, controller] {
        controller->destinationSelected(selectedRowOf(m_controls.destinationList));
    });
    connect(c.extensionList, &QListWidget::itemSelectionChanged, this, [this, controller] {
        controller->extensionSelected(selectedRowOf(m_controls.extensionList));
    });
    connect(c.backupSwitch, &QCheckBox::clicked, this, [this, controller] {
        controller->backupSwitchClicked(m_controls.backupSwitch->checkState() != Qt::Unchecked);
    });
    connect(m_languageSwitches, &QButtonGroup::idToggled, this, [controller](int id, bool on) {
        if (on)
            controller->chooseLanguage(Language(id));
    });
    for (QObject* control :
         {static_cast<QObject*>(c.destinationBox), static_cast<QObject*>(c.extensionBox),
          static_cast<QObject*>(c.destinationList), static_cast<QObject*>(c.extensionList)})
        control->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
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
    return QWidget::eventFilter(watched, event);
}
