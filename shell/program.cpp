// Process-wide state of the program and its entry: the command line, the
// single-instance lock, the choice of display, and the run of the window.
#include "shell/program.h"

#include "platform/broken_pipe.h"
#include "platform/instance_lock.h"
#include "platform/path_codec.h"
#include "platform/signal_watch.h"
#include "platform/system_error.h"
#include "shell/desktop_identity.h"
#include "shell/service_readiness.h"
#include "shell/settings.h"
#include "window/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

bool bHidden = false;
bool bMessages = true;
bool bQuitRequested = false;
CopyEngine* gEngine = nullptr;
MainWindow* gMainWindow = nullptr;

namespace
{

// The instance lock cannot be taken (see README's exit statuses).
constexpr int kExitLockUnavailable = 3;

int gExitStatus = 0;
bool gHeadless = false;
bool gMainLoopRunning = false;

// The caller chose a platform for Qt.
bool callerChosePlatform(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0)
            return true;
    }
    return false;
}

// The platforms to try, in order: the display's, then offscreen, so that a
// display that cannot be reached (a stale DISPLAY) ends in offscreen
// rather than in an abort.
QByteArray platformsToTry()
{
    QByteArray platforms;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms += "xcb;";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        platforms += "wayland;";
    return platforms + "offscreen";
}

void sayNoDisplay()
{
    std::fprintf(stderr, "Pelorix: no display is available (neither DISPLAY nor WAYLAND_DISPLAY "
                         "names one that can be reached); start with /h to run hidden\n");
}

// The lock cannot be taken for another reason than another instance:
// running without it could put two instances on one configuration. Said on
// standard error, and in a box when a display can be reached (a start from
// the menu has no terminal).
int SayLockUnavailable(int argc, char** argv, const QString& lockFile, int error)
{
    const QString text =
        QStringLiteral("The instance lock %1 cannot be taken: %2; Pelorix does not start.")
            .arg(platform::displayPath(lockFile), platform::errorText(error).trimmed());
    std::fprintf(stderr, "Pelorix: %s\n", text.toUtf8().constData());
    if (!callerChosePlatform(argc, argv) && (!qEnvironmentVariableIsEmpty("DISPLAY") ||
                                             !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", platformsToTry());
        QApplication app(argc, argv);
        qunsetenv("QT_QPA_PLATFORM");
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QStringLiteral("Pelorix"), text);
    }
    return kExitLockUnavailable;
}

} // namespace

void parseCommandLine(const QStringList& arguments)
{
    const QString line = arguments.join(QLatin1Char(' '));
    bHidden = line.contains(QLatin1String("/h"), Qt::CaseInsensitive);
    bMessages = line.contains(QLatin1String("/m"), Qt::CaseInsensitive) || !bHidden;
}

void requestQuit(int exitStatus)
{
    gExitStatus = exitStatus;
    bQuitRequested = true;
    // Leaves every event loop, the modal ones of open boxes included; Main
    // then closes the window.
    QCoreApplication::exit(exitStatus);
}

void mainWindowUnloaded()
{
    if (gMainLoopRunning)
        QCoreApplication::exit(gExitStatus);
}

bool runIsHeadless()
{
    return gHeadless;
}

int runProgram(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    parseCommandLine(arguments);

    platform::surviveBrokenPipes();

    platform::InstanceLock instance;
    const QString lockFile = platform::InstanceLockPathFor(settingsFilePath());
    const auto locked = instance.acquire(lockFile);
    if (locked == platform::InstanceLock::Result::HeldElsewhere)
        return 0; // another instance runs: end at once, touching nothing
    if (locked == platform::InstanceLock::Result::Unavailable)
        return SayLockUnavailable(argc, argv, lockFile, instance.error()); // never run unguarded

    const bool platformChosen = callerChosePlatform(argc, argv);
    if (!platformChosen) {
        if (!bHidden && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            sayNoDisplay();
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", platformsToTry());
    }

    QApplication app(argc, argv);
    ApplyDesktopIdentity();
    if (!platformChosen)
        qunsetenv("QT_QPA_PLATFORM"); // programs started from here choose their own
    // Offscreen, chosen here or by the caller: nobody can see a window.
    gHeadless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (gHeadless && !bHidden && !platformChosen) {
        sayNoDisplay();
        return 2;
    }
    // The run ends with the main window, not with its last visible window:
    // a hidden run's failure box is such a window, and closing it must not
    // end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::TerminationSignals terminations;
    QObject::connect(&terminations, &platform::TerminationSignals::received,
                     [] { requestQuit(0); });

    auto window = std::make_unique<MainWindow>();
    gMainWindow = window.get();
    tellServiceManagerWhenOpen(window->watcher);
    window->load();
    if (!bQuitRequested) {
        gMainLoopRunning = true;
        app.exec();
        gMainLoopRunning = false;
    }
    // A window still loaded (a signal, or a start that cannot go on)
    // closes as in a hidden run.
    if (gEngine) {
        bQuitRequested = true;
        window->close();
    }
    gMainWindow = nullptr;
    window.reset();
    return gExitStatus;
}
