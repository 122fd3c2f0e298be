// Commands that set the source and backup folders and add and remove
// destinations.
#include "shell/settings_store.h"
#include "window/configuration_controller.h"
#include "window/controlled_engine.h"
#include "window/display_path.h"
#include "window/folder_checks.h"

namespace
{

// The folder as the rows keep it: without a trailing separator, except the
// root, which would otherwise read as an empty (cancelled) result.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path)
{
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::optional<std::filesystem::path>
ConfigurationController::browseFolder(TextId title, const std::filesystem::path& rowFolder)
{
    const std::filesystem::path start = dialogStartFolder(rowFolder, m_services.folders);
    for (;;) {
        const std::optional<std::filesystem::path> chosen =
            m_services.view.chooseFolder(text(title), start);
        if (!chosen)
            return std::nullopt;
        const std::optional<std::string> refusal = m_services.folders.folderRefusal(*chosen);
        if (!refusal)
            return withoutTrailingSeparator(*chosen);
        // The folder may have gone between the choice and the check.
        m_services.messages.showBox(MessageKind::Error, displayPath(*chosen) + '\n' + *refusal);
    }
}

void ConfigurationController::chooseStoredFolder(
    TextId title, ControlId box, std::filesystem::path (ControlledEngine::*folder)() const,
    void (ControlledEngine::*setFolder)(const std::filesystem::path&))
{
    stopForEdit();
    // A cancelled dialog keeps the folder: cancelling must not wipe the
    // configuration.
    if (const auto path = browseFolder(title, (engine().*folder)()); path && !path->empty()) {
        (engine().*setFolder)(*path);
        const Setting key =
            box == ControlId::SourceBox ? Setting::SourceFolder : Setting::BackupFolder;
        m_services.settings.write(key, storedText((engine().*folder)()));
        m_services.view.setPathText(box, (engine().*folder)());
    }
    restartAfterEdit();
}

void ConfigurationController::chooseSourceFolder()
{
    chooseStoredFolder(TextId::TitleSourceFolder, ControlId::SourceBox,
                       &ControlledEngine::sourceFolder, &ControlledEngine::setSourceFolder);
}

void ConfigurationController::chooseBackupFolder()
{
    chooseStoredFolder(TextId::TitleBackupFolder, ControlId::BackupBox,
                       &ControlledEngine::backupFolder, &ControlledEngine::setBackupFolder);
}

void ConfigurationController::chooseDestinationFolder()
{
    // Only fills the text box; the destination is added by its own button.
    // A cancelled dialog empties it.
    setDestinationText(browseFolder(TextId::TitleDestinationFolder, m_destinationText)
                           .value_or(std::filesystem::path()));
    m_services.view.setFocus(ControlId::DestinationBox);
}

void ConfigurationController::addTypedDestination()
{
    WindowView& view = m_services.view;
    UserMessages& messages = m_services.messages;
    // The new destination takes the extension selected in the list, never
    // the text of the extension box.
    if (m_selectedExtension == -1) {
        messages.showBox(MessageKind::Error, text(TextId::SelectExtensionFirst));
        setExtensionText({});
        view.setFocus(ControlId::ExtensionList);
        return;
    }
    // Typed paths are taken as typed: a trailing separator makes another
    // folder.
    const std::filesystem::path path = m_destinationText;
    // The check may take long for a path that cannot be reached; the bar
    // paints the wait text before it starts.
    showStatus(TextId::WaitCheckingPath, StatusFrame::Raised, StatusIcon::Information);
    if (const auto refusal = typedFolderRefusal(path, m_services.folders, m_language)) {
        messages.showBox(MessageKind::Error, *refusal);
        view.setFocus(ControlId::DestinationBox);
        return;
    }
    showStatus(TextId::WaitCheckingPathDuplicate, StatusFrame::Raised, StatusIcon::Information);
    const std::string extension = engine().extension(extensionPosition(m_selectedExtension));
    if (engine().findDestination(path, extension) >= 1) {
        messages.showBox(MessageKind::Warning, text(TextId::PathAlreadyListed));
        view.setFocus(ControlId::DestinationBox);
    } else {
        engine().addDestination(path, extension);
        setDestinationText({});
        setExtensionText({});
        storeAndShowDestinations();
        // Both lists end unselected, with the buttons as an unselected row
        // leaves them.
        m_selectedDestination = -1;
        m_selectedExtension = -1;
        view.clearSelection(ControlId::DestinationList);
        view.clearSelection(ControlId::ExtensionList);
        for (ControlId button : {ControlId::AddDestination, ControlId::RemoveDestination,
                                 ControlId::AddExtension, ControlId::RemoveExtension})
            view.setEnabled(button, false);
    }
    refreshAfterEdit();
}

void ConfigurationController::removeSelectedDestination()
{
    if (m_selectedDestination == -1)
        return;
    stopForEdit();
    const std::int32_t position = destinationPosition(m_selectedDestination);
    const std::string question = texts::quotedQuestion(
        TextId::RemoveDestinationOpening, displayPath(engine().destinationPattern(position)),
        TextId::RemoveDestinationClosing, m_language);
    if (m_services.messages.showBox(MessageKind::Question, question)) {
        engine().removeDestination(position);
        storeAndShowDestinations();
        m_services.view.clearSelection(ControlId::DestinationList);
        destinationSelected(-1);
    }
    restartAfterEdit();
}
