#include "window/setup_status.h"

#include "platform/app_identity.h"
#include "shell/directory_watch.h"
#include "window/controller_context.h"
#include "window/folder_checks.h"
#include "window/folder_form.h"

bool SetupStatus::checkAndShowSetup()
{
    struct Missing {
        TextId message;
        std::optional<ControlId> focus;
    };
    const CopyEngine& engine = m_context.loadedEngine();
    const bool backupOn = engine.backupSwitch() != 0;
    // A stored folder that is not absolute would be taken relative to
    // wherever the program happened to start: refused like a missing one.
    const auto notAbsolute = [](const std::filesystem::path& folder) {
        return !folderNamedBy(folder).is_absolute();
    };
    std::optional<Missing> missing;
    if (engine.sourceFolder().empty())
        missing = Missing{TextId::NoSourceFolder, std::nullopt};
    else if (notAbsolute(engine.sourceFolder()))
        missing = Missing{kFolderNotAbsoluteText, std::nullopt};
    else if (backupOn && engine.backupFolder().empty())
        missing = Missing{TextId::NoBackupFolder, std::nullopt};
    else if (backupOn && notAbsolute(engine.backupFolder()))
        missing = Missing{kFolderNotAbsoluteText, std::nullopt};
    else if (engine.extensionCount() == 0)
        missing = Missing{TextId::NoExtensions, ControlId::ExtensionBox};
    else if (engine.destinationCount() == 0)
        missing = Missing{TextId::NoDestinations, ControlId::DestinationBox};

    if (m_context.services.hidden)
        return !missing;
    WindowView& view = m_context.services.view;
    if (!missing) {
        view.showStatus(platform::kAppTitle, StatusFrame::Sunken, StatusIcon::Window);
        return true;
    }
    m_context.showStatusText(missing->message, StatusFrame::Sunken, StatusIcon::Error);
    if (missing->focus && view.isShown())
        view.setFocus(*missing->focus);
    return false;
}

void SetupStatus::showWatching(bool running)
{
    WindowView& view = m_context.services.view;
    view.setText(ControlId::StartStop, running ? "STOP" : "START");
    view.showRunState(running);
}

void SetupStatus::toggleWatching()
{
    m_context.endRunBeforeEdit();
    DirectoryWatch& watch = m_context.services.watch;
    if (watch.isWatching())
        watch.stop();
    else if (checkAndShowSetup())
        watchSource();
    // Asks the watch afresh, so an incomplete configuration leaves the button at START.
    showWatching(watch.isWatching());
}

void SetupStatus::showSetupAndWatching()
{
    // Called before the && below, which would otherwise skip the status bar update when nothing is
    // watched.
    const bool ok = checkAndShowSetup();
    showWatching(m_context.services.watch.isWatching() && ok);
}

void SetupStatus::watchSource()
{
    m_context.endRunBeforeEdit();
    m_context.services.watch.start(m_context.loadedEngine().sourceFolder());
}

void SetupStatus::stopForEdit()
{
    m_context.endRunBeforeEdit();
    showWatching(false);
    m_context.services.watch.stop();
}

void SetupStatus::watchAgainIfComplete()
{
    const bool ok = checkAndShowSetup();
    if (ok)
        watchSource();
    showWatching(ok);
}

void SetupStatus::sourceFolderMissing()
{
    if (m_sourceMissing)
        return;
    m_sourceMissing = true;
    const ControllerServices& services = m_context.services;
    // A headless run that is not hidden gets both this line and the status text.
    if (services.hidden || services.headless)
        services.messages.sayOnStandardError(m_context.languageText(TextId::SourceFolderMissing));
    if (!services.hidden)
        m_context.showStatusText(TextId::SourceFolderMissing, StatusFrame::Sunken,
                                 StatusIcon::Warning);
}

void SetupStatus::sourceFolderBack()
{
    if (!m_sourceMissing)
        return;
    m_sourceMissing = false;
    // The engine may already be unloaded here, and the check needs a loaded one.
    if (m_context.engine)
        checkAndShowSetup();
}
