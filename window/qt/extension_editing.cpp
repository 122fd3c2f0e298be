// Commands that add and remove extensions, and the backup switch.
#include "engine/copy_engine.h"
#include "platform/linux/path_codec.h"
#include "shell/linux/directory_watcher.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/message_box.h"
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/extension_check.h"
#include "window/qt/main_window.h"
#include "window/qt/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace
{

// The check box's value as the backup flag counts it: 0 not ticked,
// 1 ticked, 2 grayed (the state the window starts in, before the stored
// flag is set).
qint16 checkValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        break;
    }
    return 2;
}

} // namespace

void MainWindow::addTypedExtension()
{
    const QString extension = m_controls.extensionBox->text();
    // Refused before anything changes, the watcher included.
    if (!isExtensionAllowed(extension)) {
        m_statusBar->setIconText(languageText(TextId::ExtensionHasSlashOrNul, m_language),
                                 StatusFrame::Sunken, StatusIcon::Error);
        m_controls.extensionBox->setFocus();
        return;
    }
    stopForEdit();
    m_statusBar->setIconText(languageText(TextId::WaitCheckingExtensionDuplicate, m_language),
                             StatusFrame::Raised, StatusIcon::Information);
    if (engine().findExtension(platform::nameBytesFromText(extension)) >= 1) {
        m_services.boxes.show(BoxKind::Warning,
                              languageText(TextId::ExtensionAlreadyListed, m_language), this);
    } else {
        // An empty text is written too; reading the list back drops it.
        engine().addExtension(platform::nameBytesFromText(extension));
        storeAndShowExtensions();
        clearSelection(m_controls.extensionList);
        onExtensionSelected();
    }
    restartAfterEdit();
}

void MainWindow::removeSelectedExtension()
{
    if (m_selectedExtension == -1)
        return;
    stopForEdit();
    const qint32 position = selectedPosition(m_controls.extensionList, m_selectedExtension);
    const QString question = quotedQuestion(
        TextId::RemoveExtensionOpening, platform::textFromNameBytes(engine().extension(position)),
        TextId::RemoveExtensionClosing, m_language);
    if (m_services.boxes.show(BoxKind::Question, question, this)) {
        // Destinations bound to the extension stay as they are.
        engine().removeExtension(position);
        storeAndShowExtensions();
        clearSelection(m_controls.extensionList);
        onExtensionSelected();
    }
    restartAfterEdit();
}

void MainWindow::onBackupSwitchClicked()
{
    engine().setBackupSwitch(checkValue(m_controls.backupSwitch->checkState()));
    m_services.settings.write(Setting::BackupSwitch, qint32(engine().backupSwitch()));
    const bool backupOn = engine().backupSwitch() != 0;
    m_controls.backupLabel->setVisible(backupOn);
    m_controls.backupBox->setVisible(backupOn);
    m_controls.backupBrowse->widget()->setVisible(backupOn);
    // Switching the backup stops watching; the user starts it again.
    m_services.watcher.stop();
    checkSetup();
    showRunState(false);
}
