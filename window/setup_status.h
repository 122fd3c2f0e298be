#pragma once

struct ControllerContext;

// Whether the configuration is complete, and whether the window watches:
// the status bar's word on the setup, the run indicator and START/STOP,
// and the steps around an edit that the editing commands share.
class SetupStatus
{
public:
    explicit SetupStatus(ControllerContext& context) : m_context(context) {}

    // True when the configuration is complete; in a visible run it also
    // names the first missing item in the status bar and may move the focus.
    bool checkAndShowSetup();
    // Shows whether watching is on: the indicator and START/STOP.
    void showWatching(bool running);
    // START/STOP: stops a watch, or starts one on a complete configuration.
    void toggleWatching();
    // The setup, and whether the watch goes on; the watch itself is left
    // alone (also after an edit that need not stop it).
    void showSetupAndWatching();
    // Starts watching the engine's source folder.
    void watchSource();

    // Before an edit: shown as stopped, then the watch stopped.
    void stopForEdit();
    // After an edit: watching again when the configuration is complete.
    void watchAgainIfComplete();

    // The watched source folder does not exist (renamed away, a share
    // gone): said once, in the status bar with the warning icon, or on
    // standard error where nobody sees the window. The watch keeps looking
    // and says when it is back, which shows the setup again.
    void sourceFolderMissing();
    void sourceFolderBack();

private:
    ControllerContext& m_context;
    bool m_sourceMissing = false;
};
