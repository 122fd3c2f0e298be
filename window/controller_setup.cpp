// The configuration check, the run state shown, START/STOP, and the steps
// that the editing commands share.
#include "platform/app_identity.h"
#include "shell/directory_watch.h"
#include "window/configuration_controller.h"
#include "window/controlled_engine.h"

// Only the first gap is reported, in the order source, backup, extensions, destinations; a missing
// backup folder counts only while the switch is on.
bool ConfigurationController::checkSetup()
{
    struct Missing {
        TextId message;
        std::optional<ControlId> focus;
    };
    const bool backupOn = engine().backupSwitch() != 0;
    std::optional<Missing> missing;
    if (engine().sourceFolder().empty())
        missing = Missing{TextId::NoSourceFolder, std::nullopt};
    else if (backupOn && engine().backupFolder().empty())
        missing = Missing{TextId::NoBackupFolder, std::nullopt};
    else if (engine().extensionCount() == 0)
        missing = Missing{TextId::NoExtensions, ControlId::ExtensionBox};
    else if (engine().destinationCount() == 0)
        missing = Missing{TextId::NoDestinations, ControlId::DestinationBox};

    // A hidden run gets just the answer; the status bar and the focus stay untouched.
    if (m_services.hidden)
        return !missing;
    WindowView& view = m_services.view;
    if (!missing) {
        view.showStatus(platform::kAppTitle, StatusFrame::Sunken, StatusIcon::Window);
        return true;
    }
    showStatus(missing->message, StatusFrame::Sunken, StatusIcon::Error);
    if (missing->focus && view.isShown())
        view.setFocus(*missing->focus);
    return false;
}

void ConfigurationController::showRunState(bool running)
{
    m_services.view.setText(ControlId::StartStop, running ? "STOP" : "START");
    m_services.view.showRunState(running);
}

void ConfigurationController::startStop()
{
    // The caption follows what the watch reports afterwards, so a start refused by the check still
    // shows START.
    DirectoryWatch& watch = m_services.watch;
    if (watch.isWatching())
        watch.stop();
    else if (checkSetup())
        watch.start(engine().sourceFolder());
    showRunState(watch.isWatching());
}

void ConfigurationController::showSetupAndRunState()
{
    // The check runs before the watch is asked, so the status bar is refreshed even when nothing
    // is watched.
    const bool ok = checkSetup();
    showRunState(m_services.watch.isWatching() && ok);
}

void ConfigurationController::stopForEdit()
{
    showRunState(false);
    m_services.watch.stop();
}

// Starts the watch whenever the setup is complete, even if it was stopped before the edit, because
// stopForEdit keeps no record of that.
void ConfigurationController::restartAfterEdit()
{
    const bool ok = checkSetup();
    if (ok)
        m_services.watch.start(engine().sourceFolder());
    showRunState(ok);
}

// For edits that left the watch alone, such as adding a destination: it neither starts nor stops
// it.
void ConfigurationController::refreshAfterEdit()
{
    const bool ok = checkSetup();
    showRunState(m_services.watch.isWatching() && ok);
}
