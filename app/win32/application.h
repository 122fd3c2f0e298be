#pragma once

#include "platform/windows/windows_copy_system.h"
#include "shell/command_line.h"
#include "shell/folder_watcher.h"
#include "shell/settle_control.h"
#include "shell/windows/event_loop.h"
#include "shell/windows/loop_quit_request.h"
#include "shell/windows/loop_timers.h"
#include "shell/windows/registry_settings_store.h"
#include "shell/windows/windows_watch_system.h"
#include "window/win32/system_folder_checks.h"

#include <memory>

class ConsoleOutput;
class MainWindow;

// One run of the program: the command-line options, the event loop, the
// settings store, the copy engine's system, the directory watcher, the
// settle control and the main window with its controller, wired together.
// The watcher's changes reach the settle control; its copy requests reach
// the controller, which reports each run.
class Application
{
public:
    // headless: nobody can see the window or a box (a service's desktop).
    Application(const CommandLineOptions& options, bool headless, const ConsoleOutput& console);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Loads the window and serves events until the run ends; the process's
    // exit status.
    int run();
    // Ends the run as soon as control is back in the event loop (or at
    // once when none runs yet), with the given exit status and without a
    // question.
    void requestQuit(int exitStatus);

    EventLoop& loop() { return m_loop; }
    MainWindow& window() { return *m_window; }
    FolderWatcher& watcher() { return m_watcher; }
    SettleControl& settle() { return m_settle; }

private:
    void onWindowUnloaded();
    void onSessionEnd();

    const CommandLineOptions m_options;
    EventLoop m_loop;
    RegistrySettingsStore m_settings;
    LoopQuitRequest m_quit{m_loop};
    // What the copy engine reaches of the system; it outlives the window.
    WindowsCopySystem m_copySystem;
    SystemFolderChecks m_folders;
    LoopTimerSource m_timers{m_loop.schedule()};
    WindowsWatchSystem m_watchSystem{m_loop};
    FolderWatcher m_watcher;
    SettleControl m_settle;
    std::unique_ptr<MainWindow> m_window;
    bool m_loopRunning = false;
};
