#include "app/application.h"

#include "window/qt/main_window.h"

#include <QCoreApplication>

Application::Application(const CommandLineOptions& options, bool headless, MessageBoxes& boxes)
    : m_options(options), m_settle([this] { return m_engine && m_engine->isRunning(); })
{
    connect(&m_watcher, &DirectoryWatcher::changed, &m_settle, &SettleControl::onChange);
    connect(&m_watcher, &DirectoryWatcher::heldFilesReady, &m_settle,
            &SettleControl::onHeldFilesReady);
    m_window = std::make_unique<MainWindow>(WindowServices{
        .options = m_options,
        .headless = headless,
        .settings = m_settings,
        .boxes = boxes,
        .watcher = m_watcher,
        .settle = m_settle,
        .copySystem = m_copySystem,
        .engine = m_engine,
        .quit = m_quit,
    });
    connect(m_window.get(), &MainWindow::unloaded, this, &Application::onWindowUnloaded);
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
        m_mainLoopRunning = true;
        QCoreApplication::exec();
        m_mainLoopRunning = false;
    }
    // A window still loaded (a signal, or a start that cannot go on)
    // closes as in a hidden run.
    if (m_engine) {
        m_quit.request(m_quit.exitStatus());
        m_window->close();
    }
    return m_quit.exitStatus();
}

void Application::requestQuit(int exitStatus)
{
    m_quit.request(exitStatus);
}

void Application::onWindowUnloaded()
{
    if (m_mainLoopRunning)
        QCoreApplication::exit(m_quit.exitStatus());
}
