// The controls' signals and keys connected to the window's commands, and
// the steps that the editing commands share.
#include "engine/copy_engine.h"
#include "platform/linux/path_codec.h"
#include "shell/linux/directory_watcher.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/control_table.h"
#include "window/qt/main_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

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

} // namespace

void MainWindow::connectControls()
{
    const MainWindowControls& c = m_controls;
    connect(c.sourceBrowse, &SoftButton::clicked, this, &MainWindow::chooseSourceFolder);
    connect(c.backupBrowse, &SoftButton::clicked, this, &MainWindow::chooseBackupFolder);
    connect(c.destinationBrowse, &SoftButton::clicked, this, &MainWindow::chooseDestinationFolder);
    connect(c.addDestination, &SoftButton::clicked, this, &MainWindow::addTypedDestination);
    connect(c.removeDestination, &SoftButton::clicked, this,
            &MainWindow::removeSelectedDestination);
    connect(c.addExtension, &SoftButton::clicked, this, &MainWindow::addTypedExtension);
    connect(c.removeExtension, &SoftButton::clicked, this, &MainWindow::removeSelectedExtension);
    connect(c.startStop, &SoftButton::clicked, this, &MainWindow::startStop);
    connect(c.close, &SoftButton::clicked, this, &QWidget::close);
    // The links open their targets themselves and raise no click.

    connectHints();

    // textChanged comes for typing and for texts the program sets alike,
    // as the handlers expect; it does not come when the text stays the same.
    connect(c.destinationBox, &QLineEdit::textChanged, this, &MainWindow::onDestinationTextChanged);
    connect(c.extensionBox, &QLineEdit::textChanged, this, &MainWindow::onExtensionTextChanged);
    // A list's selection handler runs whenever its selection changes, by
    // mouse or keyboard. The program clears selections through
    // clearSelection, which runs no handler; a list rebuilt while a row was
    // selected runs it once, which only reads the now empty selection.
    connect(c.destinationList, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onDestinationSelected);
    connect(c.extensionList, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onExtensionSelected);
    connect(c.backupSwitch, &QCheckBox::stateChanged, this, &MainWindow::onBackupSwitchClicked);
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
            addTypedDestination();
        else if (isEnter(key) && watched == m_controls.extensionBox)
            addTypedExtension();
        else if (key == Qt::Key_Delete && watched == m_controls.destinationList)
            removeSelectedDestination();
        else if (key == Qt::Key_Delete && watched == m_controls.extensionList)
            removeSelectedExtension();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onDestinationTextChanged()
{
    m_controls.addDestination->setEnabled(!m_controls.destinationBox->text().isEmpty());
}

void MainWindow::onExtensionTextChanged()
{
    m_controls.addExtension->setEnabled(!m_controls.extensionBox->text().isEmpty());
}

void MainWindow::onDestinationSelected()
{
    const int row = selectedRowOf(m_controls.destinationList);
    m_selectedDestination = row;
    // For no selection the position is -1, which the engine answers with "".
    const qint32 position = selectedPosition(m_controls.destinationList, row);
    // A selected destination serves as a template for a new one.
    m_controls.destinationBox->setText(
        platform::textFromPath(engine().destinationFolder(position)));
    m_controls.extensionBox->setText(
        platform::textFromNameBytes(engine().destinationExtension(position)));
    m_controls.removeDestination->setEnabled(row >= 0);
    m_controls.addDestination->setEnabled(false);
}

void MainWindow::onExtensionSelected()
{
    const int row = selectedRowOf(m_controls.extensionList);
    m_selectedExtension = row;
    const qint32 position = selectedPosition(m_controls.extensionList, row);
    m_controls.extensionBox->setText(platform::textFromNameBytes(engine().extension(position)));
    m_controls.removeExtension->setEnabled(row >= 0);
    m_controls.addExtension->setEnabled(false);
}

void MainWindow::stopForEdit()
{
    showRunState(false);
    m_services.watcher.stop();
}

void MainWindow::restartAfterEdit()
{
    const bool ok = checkSetup();
    if (ok)
        m_services.watcher.start(platform::textFromPath(engine().sourceFolder()));
    showRunState(ok);
}

void MainWindow::refreshAfterEdit()
{
    const bool ok = checkSetup();
    showRunState(m_services.watcher.isWatching() && ok);
}

qint32 MainWindow::selectedPosition(const QListWidget* list, int row) const
{
    const QListWidgetItem* item = list->item(row);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

void MainWindow::clearSelection(QListWidget* list)
{
    const QSignalBlocker blocker(list);
    list->clearSelection();
}
