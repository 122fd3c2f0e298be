/*
 * Joins the watcher, the settle control and the window's controller through callbacks, and runs
 * the event loop around the window's life. The callbacks look up m_window when called, so none may
 * fire before the constructor has made it. A run loads the window, serves events, then closes a
 * window still loaded; if that close has to wait, a second loop serves until the unloading ends
 * it.
 */
#include "app/application.h"

#include "window/qt/main_window.h"

#include <QCoreApplication>

#include <utility>

Application::Application(const CommandLineOptions& options, bool headless, MessageBoxes& boxes)
    : m_options(options),
      m_watcher(m_timers, m_watchSystem,
                {.changed = [this] { m_settle.onChange(); },
                 .heldFilesReady = [this] { m_settle.onHeldFilesReady(); },
                 .opened =
                     [this] {
                         m_window->controller().sourceFolderBack();
                         // Emptied before the call, so a later opening of the folder finds nothing
                         // to call.
                         if (const std::function<void()> once = std::exchange(m_onceOpen, {}))
                             once();
                     },
                 .folderMissing = [this] { m_window->controller().sourceFolderMissing(); }}),
      m_settle(m_timers, {
                             .copyRunInProgress =
                                 [this] { return m_window->controller().isCopyRunInProgress(); },
                             .copyRequested = [this] { m_window->controller().runCopyAndReport(); },
                             .quietIn = [this] { return m_watcher.quietIn(); },
                         })
{
    const WindowServices services{
        .hidden = m_options.hidden,
        .failureBoxes = m_options.failureBoxes,
        .headless = headless,
        .settings = m_settings,
        .watch = m_watcher,
        .stopPendingRun = [this] { m_settle.stop(); },
        .copySystem = m_copySystem,
        .folders = m_folders,
        .quit = m_quit,
        .timers = m_timers,
    };
    m_window = std::make_unique<MainWindow>(services, boxes);
    connect(m_window.get(), &MainWindow::unloaded, this, &Application::onWindowUnloaded);
}

Application::~Application()
{
    // The watcher's callbacks use the window, so the watcher stops while the window still exists.
    m_watcher.stop();
    m_window.reset();
}

int Application::run()
{
    m_window->load();
    if (!m_quit.isRequested()) {
        m_mainLoopRunning = true;
        QCoreApplication::exec();
        m_mainLoopRunning = false;
    }
    // A window still loaded (a signal, or a start that cannot go on)
    // closes as in a hidden run.
    if (m_window->controller().isLoaded()) {
        // Hands the present status back in, so closing here does not change what the process
        // returns.
        m_quit.request(m_quit.exitStatus());
        m_window->close();
    }
    // A copy run under way ends first: the loop serves on until the window,
    // closed again at the run's end, has unloaded.
    if (m_window->controller().isLoaded()) {
        m_mainLoopRunning = true;
        QCoreApplication::exec();
        m_mainLoopRunning = false;
    }
    return m_quit.exitStatus();
}

void Application::requestQuit(int exitStatus)
{
    m_quit.request(exitStatus);
}

void Application::onWindowUnloaded()
{
    // Qt ignores an exit while no loop runs. A window that unloads between the two loops needs
    // none: the second check then finds it unloaded and skips the loop.
    if (m_mainLoopRunning)
        QCoreApplication::exit(m_quit.exitStatus());
}
