// The run's wiring: the watcher's reports to the settle control, the
// settle control's requests to the controller, the window's end to the
// loop's.
#include "app/win32/application.h"

#include "window/win32/main_window.h"

Application::Application(const CommandLineOptions& options, bool headless,
                         const ConsoleOutput& console)
    : m_options(options), m_watcher(m_timers, m_watchSystem,
                                    {.changed = [this] { m_settle.onChange(); },
                                     .heldFilesReady = [this] { m_settle.onHeldFilesReady(); },
                                     .opened = {},
                                     .folderMissing = {}}),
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
    m_window = std::make_unique<MainWindow>(services, m_loop, console);
    m_window->setUnloadedHandler([this] { onWindowUnloaded(); });
    m_window->setSessionEndHandler([this] { onSessionEnd(); });
}

Application::~Application()
{
    m_watcher.stop();
    m_window.reset();
}

int Application::run()
{
    m_window->load();
    if (!m_quit.isRequested()) {
        m_loopRunning = true;
        m_loop.run();
        m_loopRunning = false;
    }
    // A window still loaded (a quit request, a start that cannot go on)
    // closes as in a hidden run: the request makes the close ask nothing.
    if (m_window->controller().isLoaded())
        m_window->close();
    // A copy run under way ends first: the loop serves on until the window,
    // closed again at the run's end, has unloaded.
    if (m_window->controller().isLoaded()) {
        m_loopRunning = true;
        m_loop.run();
        m_loopRunning = false;
    }
    return m_quit.exitStatus();
}

void Application::requestQuit(int exitStatus)
{
    m_quit.request(exitStatus);
}

void Application::onWindowUnloaded()
{
    if (m_loopRunning)
        m_loop.quit(m_quit.exitStatus());
}

void Application::onSessionEnd()
{
    // The system may end the process once the window has answered: the
    // window closes now, storing its placement, after a run in progress.
    m_quit.request(0);
    m_window->close();
}
