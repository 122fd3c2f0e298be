// The program's entry: the command line, the single-instance mutex, and
// the run of the application.
#include "app/win32/program.h"

#include "activity/activity_journal.h"
#include "activity/activity_table.h"
#include "activity/activity_texts.h"
#include "app/win32/application.h"
#include "platform/app_identity.h"
#include "platform/windows/app_paths.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_journal_files.h"
#include "shell/command_line.h"
#include "shell/usage_text.h"
#include "shell/windows/console_output.h"
#include "shell/windows/instance_mutex.h"
#include "shell/windows/registry_settings_store.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <chrono>
#include <optional>
#include <string>

namespace
{

// The instance mutex cannot be had for another reason than another
// instance (see README's exit statuses).
constexpr int kExitLockUnavailable = 3;
// A visible run where nobody can see a window.
constexpr int kExitNoDisplay = 2;

// Where the settings are, as the usage names them and the instance mutex
// is named after.
std::wstring settingsLocation()
{
    return std::wstring(L"HKEY_CURRENT_USER\\") + RegistrySettingsStore::kSubKey;
}

// Whether the process's window station is one a user sees: a service's
// is not, and a box there would wait for ever.
bool desktopVisible()
{
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof(flags),
                                   &needed))
        return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

void showInformation(const std::string& text)
{
    MessageBoxW(nullptr, platform::wideOf(text).c_str(),
                platform::wideOf(platform::kAppTitle).c_str(), MB_ICONINFORMATION | MB_OK);
}

// "--activity": the journal's last records as a table in the language of
// the settings. A journal file that cannot be read is said on standard
// error (or in a box), and the program ends with status 1 after the records
// it could read.
std::string activityText(std::size_t records, const ConsoleOutput& console, bool& unread)
{
    const auto language = Language(RegistrySettingsStore().integer(Setting::Language));
    WindowsJournalFiles files;
    std::optional<ActivityJournal::Unreadable> unreadable;
    const std::vector<ActivityRecord> read =
        ActivityJournal(files, platform::activityJournalFolder()).readLast(records, &unreadable);
    unread = unreadable.has_value();
    std::string said;
    if (unreadable) {
        said = journalNotReadText(
            unreadable->path, platform::windowsMessage(DWORD(unreadable->error.code())), language);
        console.sayOnStandardError(said);
    }
    std::string text = activityTable(read, language);
    if (!console.hasOutput() && !said.empty())
        text = said + "\n\n" + text;
    return text;
}

// "--help", "--version" and "--activity" are answered before anything that
// starts the program: no instance mutex, no window, no settings written. On
// standard output when it reaches anything (a console, a redirection), else
// in a box. When several are given, the first of these is answered.
std::optional<int> answerWithoutStarting(const CommandLineOptions& options,
                                         const ConsoleOutput& console)
{
    if (!options.help && !options.version && !options.activity)
        return std::nullopt;
    const bool inBox = !console.hasOutput();
    std::string text;
    bool unread = false;
    if (options.help) {
        const UsageLocations locations{
            platform::utf8Of(settingsLocation()),
            platform::utf8Of(platform::errorLogPathFor(platform::programFolder()))};
        // No manual page on Windows.
        text = inBox ? boxUsageText(locations) : terminalUsageText(locations, ManualPage::Absent);
    } else if (options.version) {
        text = versionText(PELORIX_VERSION);
    } else {
        text = activityText(options.activityRecords, console, unread);
    }
    if (inBox) {
        showInformation(text);
        return unread ? 1 : 0;
    }
    // A text that did not reach its reader (a full disk, a closed pipe) is
    // a failure, as for any tool that prints.
    return console.writeOutput(text) && !unread ? 0 : 1;
}

// Another instance holds the mutex. A second start ends at once, without
// a word, while that instance answers; one whose process no longer answers
// (ended by force while a write to a share that went away holds it in the
// system) keeps every later start from running, and the user is told so,
// once, on standard error and in a box where a desktop can be seen.
void sayIfHolderDoesNotAnswer(const InstanceMutex& instance, const ConsoleOutput& console,
                              const CommandLineOptions& options)
{
    // Long enough for an instance that is starting to show its window.
    constexpr std::chrono::milliseconds kAnswerWithin{5000};
    const std::optional<unsigned long> holder = instance.holder();
    if (!holder || InstanceMutex::processAnswers(*holder, kAnswerWithin))
        return;
    const std::string process = std::to_string(*holder);
    const std::string text = std::string(platform::kAppTitle) + " already runs (process " +
                             process +
                             ") but does not answer: it may be waiting for a share that no "
                             "longer answers. End it in Task Manager or with taskkill /f /pid " +
                             process + ", then start " + platform::kAppTitle + " again.";
    console.sayOnStandardError(text);
    if (desktopVisible() && options.failureBoxes) // a hidden run only with /m
        MessageBoxW(nullptr, platform::wideOf(text).c_str(),
                    platform::wideOf(platform::kAppTitle).c_str(), MB_ICONWARNING | MB_OK);
}

int sayMutexUnavailable(const ConsoleOutput& console, unsigned long error)
{
    const std::string text = "The instance mutex " +
                             platform::utf8Of(InstanceMutex::nameFor(settingsLocation())) +
                             " cannot be had: " + platform::windowsMessage(error) + "; " +
                             platform::kAppTitle + " does not start.";
    console.sayOnStandardError(text);
    if (desktopVisible())
        MessageBoxW(nullptr, platform::wideOf(text).c_str(),
                    platform::wideOf(platform::kAppTitle).c_str(), MB_ICONERROR | MB_OK);
    return kExitLockUnavailable;
}

} // namespace

int runProgram(const std::vector<std::wstring>& arguments)
{
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const std::wstring& argument : arguments)
        texts.push_back(platform::utf8Of(argument));
    const CommandLineOptions options = parseCommandLine(texts);

    const ConsoleOutput console;
    if (const std::optional<int> answered = answerWithoutStarting(options, console))
        return *answered;

    InstanceMutex instance;
    const InstanceMutex::Result locked = instance.acquire(settingsLocation());
    if (locked == InstanceMutex::Result::HeldElsewhere) {
        sayIfHolderDoesNotAnswer(instance, console, options);
        return 0; // another instance runs: end at once, touching nothing
    }
    if (locked == InstanceMutex::Result::Unavailable)
        return sayMutexUnavailable(console, instance.error()); // never run unguarded

    const bool headless = !desktopVisible();
    if (headless && !options.hidden) {
        console.sayOnStandardError("no desktop can be seen from here; start with /h to run hidden");
        return kExitNoDisplay;
    }
    // Per-monitor scaling, unless the manifest said so already.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // The folder dialog is a COM object of the window's thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    int status = 0;
    {
        Application application(options, headless, console);
        status = application.run();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}
