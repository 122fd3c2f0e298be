#include "window/folder_editing.h"

#include "shell/directory_watch.h"
#include "shell/settings_store.h"
#include "window/controller_context.h"
#include "window/display_path.h"
#include "window/folder_checks.h"
#include "window/folder_form.h"
#include "window/list_rows.h"
#include "window/setup_status.h"

std::optional<std::filesystem::path>
FolderEditing::browseFolder(TextId title, const std::filesystem::path& rowFolder)
{
    const ControllerServices& services = m_context.services;
    const std::filesystem::path start = dialogStartFolder(rowFolder, services.folders);
    for (;;) {
        const std::optional<std::filesystem::path> chosen =
            services.view.chooseFolder(m_context.languageText(title), start);
        if (!chosen)
            return std::nullopt;
        const std::optional<std::string> refusal = services.folders.folderRefusal(*chosen);
        if (!refusal)
            return keptFolderForm(*chosen);
        // The folder may have gone between the choice and the check.
        services.messages.showBox(MessageKind::Error, displayPath(*chosen) + '\n' + *refusal);
    }
}

void FolderEditing::pickStoredFolder(TextId title, ControlId box, Setting key,
                                     std::filesystem::path (CopyEngine::*folder)() const,
                                     void (CopyEngine::*setFolder)(const std::filesystem::path&))
{
    m_setup.stopForEdit();
    CopyEngine& engine = m_context.loadedEngine();
    // A cancelled dialog keeps the folder: cancelling must not wipe the
    // configuration. A run may have begun while the dialog was open.
    if (const auto path = browseFolder(title, (engine.*folder)()); path && !path->empty()) {
        (m_context.engineToEdit().*setFolder)(*path);
        m_context.services.settings.write(key, storedText((engine.*folder)()));
        m_context.services.view.setPathText(box, (engine.*folder)());
    }
    m_setup.watchAgainIfComplete();
}

void FolderEditing::pickSourceFolder()
{
    pickStoredFolder(TextId::TitleSourceFolder, ControlId::SourceBox, Setting::SourceFolder,
                     &CopyEngine::sourceFolder, &CopyEngine::setSourceFolder);
}

void FolderEditing::pickBackupFolder()
{
    pickStoredFolder(TextId::TitleBackupFolder, ControlId::BackupBox, Setting::BackupFolder,
                     &CopyEngine::backupFolder, &CopyEngine::setBackupFolder);
}

void FolderEditing::pickDestinationFolder()
{
    // A cancelled dialog empties the box.
    m_lists.putDestinationText(
        browseFolder(TextId::TitleDestinationFolder, m_lists.destinationText())
            .value_or(std::filesystem::path()));
    m_context.services.view.setFocus(ControlId::DestinationBox);
}

void FolderEditing::addDestinationFromBox()
{
    WindowView& view = m_context.services.view;
    UserMessages& messages = m_context.services.messages;
    // The new destination takes the extension selected in the list, never
    // the text of the extension box.
    if (m_lists.selectedExtension() == -1) {
        messages.showBox(MessageKind::Error, m_context.languageText(TextId::SelectExtensionFirst));
        m_lists.putExtensionText({});
        view.setFocus(ControlId::ExtensionList);
        return;
    }
    // Typed paths are taken as typed: a trailing separator makes another
    // folder.
    const std::filesystem::path path = m_lists.destinationText();
    // The check may take long for a path that cannot be reached; the bar
    // paints the wait text before it starts.
    m_context.showStatusText(TextId::WaitCheckingPath, StatusFrame::Raised,
                             StatusIcon::Information);
    if (const auto refusal =
            typedFolderRefusal(path, m_context.services.folders, m_context.language)) {
        messages.showBox(MessageKind::Error, *refusal);
        view.setFocus(ControlId::DestinationBox);
        return;
    }
    m_context.showStatusText(TextId::WaitCheckingPathDuplicate, StatusFrame::Raised,
                             StatusIcon::Information);
    CopyEngine& engine = m_context.engineToEdit();
    const std::string extension =
        engine.extension(m_lists.extensionPosition(m_lists.selectedExtension()));
    if (engine.findDestination(path, extension) >= 1) {
        messages.showBox(MessageKind::Warning, m_context.languageText(TextId::PathAlreadyListed));
        view.setFocus(ControlId::DestinationBox);
    } else {
        engine.addDestination(path, extension);
        m_lists.putDestinationText({});
        m_lists.putExtensionText({});
        m_lists.storeAndShowDestinations();
        m_lists.unselectBothLists();
    }
    m_setup.showSetupAndWatching();
}

void FolderEditing::removeDestinationRow()
{
    if (m_lists.selectedDestination() == -1)
        return;
    m_setup.stopForEdit();
    CopyEngine& engine = m_context.loadedEngine();
    const std::int32_t position = m_lists.destinationPosition(m_lists.selectedDestination());
    const std::string question = texts::quotedQuestion(
        TextId::RemoveDestinationOpening, displayPath(engine.destinationPattern(position)),
        TextId::RemoveDestinationClosing, m_context.language);
    if (m_context.services.messages.showBox(MessageKind::Question, question)) {
        m_context.engineToEdit().removeDestination(position);
        m_lists.storeAndShowDestinations();
        m_context.services.view.clearSelection(ControlId::DestinationList);
        m_lists.selectDestinationRow(-1);
    }
    m_setup.watchAgainIfComplete();
}

void FolderEditing::applyBackupSwitch(bool on)
{
    // The switch itself holds 0 or 1; any other stored value counted as on
    // and is written as 1 from now on.
    CopyEngine& engine = m_context.engineToEdit();
    engine.setBackupSwitch(on ? 1 : 0);
    m_context.services.settings.write(Setting::BackupSwitch, std::int32_t(engine.backupSwitch()));
    const bool backupOn = engine.backupSwitch() != 0;
    WindowView& view = m_context.services.view;
    for (ControlId id : {ControlId::BackupLabel, ControlId::BackupBox, ControlId::BackupBrowse})
        view.setVisible(id, backupOn);
    // Switching the backup stops watching; the user starts it again.
    m_context.services.watch.stop();
    m_setup.checkAndShowSetup();
    m_setup.showWatching(false);
}
