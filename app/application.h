#pragma once

#include "platform/linux/linux_copy_system.h"
#include "shell/command_line.h"
#include "shell/folder_watcher.h"
#include "shell/linux/linux_watch_system.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/qt_readable_notifiers.h"
#include "shell/qt/qt_timers.h"
#include "shell/qt/quit_request.h"
#include "shell/settle_control.h"
#include "window/qt/system_folder_checks.h"

#include <QObject>

#include <functional>
#include <memory>

class MainWindow;
class MessageBoxes;

// One run of the program: the command-line options, the settings store,
// the copy engine, the directory watcher, the settle control and the main
// window with its controller, wired together. The watcher's changes reach
// the settle control; its copy requests reach the controller, which
// reports each run.
class Application : public QObject
{
    Q_OBJECT
public:
    // headless: the run has no display, so nobody can see the window.
    Application(const CommandLineOptions& options, bool headless, MessageBoxes& boxes);
    ~Application() override;

    // Loads the window and serves events until the run ends; the process's
    // exit status.
    int run();
    // Ends the run as soon as control is back in the event loop (or at once
    // when none runs yet), with the given exit status and without a question.
    void requestQuit(int exitStatus);

    const CommandLineOptions& options() const { return m_options; }
    MainWindow& window() { return *m_window; }
    FolderWatcher& watcher() { return m_watcher; }
    // Calls call once, the first time the watcher opens its folder.
    void onceWatchOpens(std::function<void()> call) { m_onceOpen = std::move(call); }
    SettleControl& settle() { return m_settle; }

private:
    void onWindowUnloaded();

    const CommandLineOptions m_options;
    IniSettingsStore m_settings;
    QuitRequest m_quit;
    // What the copy engine reaches of the system; it outlives the window.
    LinuxCopySystem m_copySystem;
    SystemFolderChecks m_folders;
    QtTimerSource m_timers;
    QtReadableNotifiers m_notifiers;
    LinuxWatchSystem m_watchSystem{m_notifiers};
    FolderWatcher m_watcher;
    SettleControl m_settle;
    std::function<void()> m_onceOpen;
    std::unique_ptr<MainWindow> m_window;
    bool m_mainLoopRunning = false;
};
