// The program's entry: the command line, the single-instance lock, the
// choice of display, and the run of the application.
#include "app/program.h"

#include "activity/activity_journal.h"
#include "activity/activity_table.h"
#include "activity/activity_texts.h"
#include "app/application.h"
#include "platform/app_identity.h"
#include "platform/linux/app_paths.h"
#include "platform/linux/broken_pipe.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/lease_capability.h"
#include "platform/linux/linux_journal_files.h"
#include "platform/linux/open_file_limit.h"
#include "platform/linux/system_error.h"
#include "shell/command_line.h"
#include "shell/qt/desktop_identity.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/message_box.h"
#include "shell/qt/path_codec.h"
#include "shell/qt/qt_texts.h"
#include "shell/qt/service_readiness.h"
#include "shell/qt/settings.h"
#include "shell/qt/signal_watch.h"
#include "shell/usage_text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The instance lock cannot be taken (see README's exit statuses).
constexpr int kExitLockUnavailable = 3;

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
    sayOnStandardError(
        QStringLiteral("no display is available (neither DISPLAY nor WAYLAND_DISPLAY "
                       "names one that can be reached); start with /h to run hidden"));
}

// The lock cannot be taken for another reason than another instance:
// running without it could put two instances on one configuration. Said on
// standard error, and in a box when a display can be reached (a start from
// the menu has no terminal).
int sayLockUnavailable(int argc, char** argv, const QString& lockFile, int error)
{
    const QString reason = platform::errorText(error).trimmed();
    const QString sentence = QStringLiteral("The instance lock %1 cannot be taken: %2; ") +
                             QLatin1String(platform::kAppTitle) +
                             QStringLiteral(" does not start.");
    // Standard error names the path as the log does; the box shows it.
    sayOnStandardError(sentence.arg(platform::escapeLoggedName(lockFile), reason));
    const QString text = sentence.arg(platform::displayPath(lockFile), reason);
    if (!callerChosePlatform(argc, argv) && (!qEnvironmentVariableIsEmpty("DISPLAY") ||
                                             !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", platformsToTry());
        QApplication app(argc, argv);
        qunsetenv("QT_QPA_PLATFORM");
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QLatin1String(platform::kAppTitle), text);
    }
    return kExitLockUnavailable;
}

// Without CAP_LEASE the kernel grants no read lease on another user's file,
// so such a writer is seen only as inotify and /proc show it (README, "What
// the writer guard sees"). Said once, on standard error: under systemd that
// is the journal.
void sayWhenWithoutLeaseCapability()
{
    if (!platform::hasLeaseCapability())
        sayOnStandardError(
            QStringLiteral("runs without the capability CAP_LEASE, so another user's "
                           "writer is seen only through inotify and /proc; see \"What the "
                           "writer guard sees\" in man pelorix or README.md"));
}

// A path as the usage shows it: odd bytes of its name as "\xHH", so that
// standard output stays UTF-8.
std::string shownPath(const QString& path)
{
    return platform::displayPath(path).toStdString();
}

// "--activity": the journal's last records as a table in the language of
// the settings. A journal file that cannot be read is said on standard
// error, and the program ends with status 1 after the records it could read.
std::string activityText(std::size_t records, bool& unread)
{
    const auto language = Language(IniSettingsStore().integer(Setting::Language));
    LinuxJournalFiles files;
    std::optional<ActivityJournal::Unreadable> unreadable;
    const std::vector<ActivityRecord> read =
        ActivityJournal(files, platform::activityJournalFolder()).readLast(records, &unreadable);
    unread = unreadable.has_value();
    if (unreadable) {
        const std::string reason =
            platform::errorText(unreadable->error.code()).trimmed().toStdString();
        sayOnStandardError(
            QString::fromStdString(journalNotReadText(unreadable->path, reason, language)));
    }
    return activityTable(read, language);
}

// "--help", "--version" and "--activity" are answered on standard output
// before anything that starts the program: no instance lock, no display, no
// settings written. When several are given, the first of these is answered.
std::optional<int> answerWithoutStarting(const CommandLineOptions& options)
{
    std::string text;
    bool unread = false;
    if (options.help)
        text =
            terminalUsageText({shownPath(settingsFilePath()), shownPath(platform::errorLogPath())},
                              ManualPage::Installed);
    else if (options.version)
        text = versionText(PELORIX_VERSION);
    else if (options.activity)
        text = activityText(options.activityRecords, unread);
    else
        return std::nullopt;
    // A text that did not reach its reader (a full disk, a closed pipe) is
    // a failure, as for any tool that prints.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return written && !unread ? 0 : 1;
}

} // namespace

int runProgram(int argc, char** argv)
{
    // The arguments as the system gives them: bytes, UTF-8 where they are text.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineOptions options = parseCommandLine(arguments);

    platform::surviveBrokenPipes();
    if (const std::optional<int> answered = answerWithoutStarting(options))
        return *answered;

    platform::InstanceLock instance;
    const std::filesystem::path lockPath =
        platform::instanceLockPathFor(platform::pathFromText(settingsFilePath()));
    const QString lockFile = platform::textFromPath(lockPath);
    const auto locked = instance.acquire(lockPath);
    if (locked == platform::InstanceLock::Result::HeldElsewhere)
        return 0; // another instance runs: end at once, touching nothing
    if (locked == platform::InstanceLock::Result::Unavailable)
        return sayLockUnavailable(argc, argv, lockFile, instance.error()); // never run unguarded
    platform::raiseOpenFileLimit();

    const bool platformChosen = callerChosePlatform(argc, argv);
    if (!platformChosen) {
        if (!options.hidden && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            sayNoDisplay();
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", platformsToTry());
    }

    QApplication app(argc, argv);
    applyDesktopIdentity();
    if (!platformChosen)
        qunsetenv("QT_QPA_PLATFORM"); // programs started from here choose their own
    // Offscreen, chosen here or by the caller: nobody can see a window.
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (headless && !options.hidden && !platformChosen) {
        sayNoDisplay();
        return 2;
    }
    // The run ends with the main window, not with its last visible window:
    // a hidden run's failure box is such a window, and closing it must not
    // end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    sayWhenWithoutLeaseCapability();
    platform::TerminationSignals terminations;
    SystemMessageBoxes boxes(headless);
    Application application(options, headless, boxes);
    QObject::connect(&terminations, &platform::TerminationSignals::received,
                     [&application] { application.requestQuit(0); });
    application.onceWatchOpens(tellServiceManagerReady);
    return application.run();
}
