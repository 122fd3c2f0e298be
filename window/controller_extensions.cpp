// Commands that add and remove extensions, and the backup switch.
#include "shell/directory_watch.h"
#include "shell/settings_store.h"
#include "window/configuration_controller.h"
#include "window/controlled_engine.h"
#include "window/display_path.h"
#include "window/extension_rule.h"

void ConfigurationController::addTypedExtension()
{
    const std::string extension = m_extensionText;
    // Refused before anything changes, the watch included.
    if (!isListableExtension(extension)) {
        showStatus(TextId::ExtensionHasSlashOrNul, StatusFrame::Sunken, StatusIcon::Error);
        m_services.view.setFocus(ControlId::ExtensionBox);
        return;
    }
    stopForEdit();
    showStatus(TextId::WaitCheckingExtensionDuplicate, StatusFrame::Raised,
               StatusIcon::Information);
    if (engine().findExtension(extension) >= 1) {
        m_services.messages.showBox(MessageKind::Warning, text(TextId::ExtensionAlreadyListed));
    } else {
        // An empty text is written too; reading the list back drops it.
        engine().addExtension(extension);
        storeAndShowExtensions();
        m_services.view.clearSelection(ControlId::ExtensionList);
        extensionSelected(-1);
    }
    restartAfterEdit();
}

void ConfigurationController::removeSelectedExtension()
{
    if (m_selectedExtension == -1)
        return;
    stopForEdit();
    const std::int32_t position = extensionPosition(m_selectedExtension);
    const std::string question = texts::quotedQuestion(TextId::RemoveExtensionOpening,
                                                       displayName(engine().extension(position)),
                                                       TextId::RemoveExtensionClosing, m_language);
    if (m_services.messages.showBox(MessageKind::Question, question)) {
        // Destinations bound to the extension stay as they are.
        engine().removeExtension(position);
        storeAndShowExtensions();
        m_services.view.clearSelection(ControlId::ExtensionList);
        extensionSelected(-1);
    }
    restartAfterEdit();
}

void ConfigurationController::backupSwitchClicked(bool checked)
{
    backupSwitchChanged(checked);
}

void ConfigurationController::backupSwitchChanged(bool on)
{
    // The switch itself holds 0 or 1; any other stored value counted as on
    // and is written as 1 from now on.
    engine().setBackupSwitch(on ? 1 : 0);
    m_services.settings.write(Setting::BackupSwitch, std::int32_t(engine().backupSwitch()));
    const bool backupOn = engine().backupSwitch() != 0;
    WindowView& view = m_services.view;
    for (ControlId id : {ControlId::BackupLabel, ControlId::BackupBox, ControlId::BackupBrowse})
        view.setVisible(id, backupOn);
    // Switching the backup stops watching; the user starts it again.
    m_services.watch.stop();
    checkSetup();
    showRunState(false);
}
