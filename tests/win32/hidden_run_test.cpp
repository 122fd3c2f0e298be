// pelorix.exe itself, end to end under the system the tests run on: a
// hidden run with its settings in the registry moves a file dropped into
// its source folder into the destination and deletes the source, a second
// start ends at once, the end of the session ends the run, and so does
// taskkill without /f.
#include "win32_fixture.h"

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_journal_files.h"

#include <optional>
#include <string>
#include <vector>

#include <tlhelp32.h>

namespace
{

using namespace win32_tests;

// pelorix.exe of this build, at the top of the build folder beside the
// tests' folder.
std::filesystem::path programPath()
{
    std::wstring own(MAX_PATH, L'\0');
    own.resize(GetModuleFileNameW(nullptr, own.data(), DWORD(own.size())));
    return std::filesystem::path(own).parent_path().parent_path() / L"pelorix.exe";
}

class Started
{
public:
    // standardError: a file that takes the program's standard output and
    // error; none when empty.
    explicit Started(const std::wstring& arguments, const std::filesystem::path& standardError = {})
    {
        std::wstring line = L"\"" + programPath().wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        HANDLE output = INVALID_HANDLE_VALUE;
        if (!standardError.empty()) {
            SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
            output = CreateFileW(standardError.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = startup.hStdError = output;
        }
        m_started =
            CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != INVALID_HANDLE_VALUE,
                           0, nullptr, nullptr, &startup, &m_process) != FALSE;
        if (output != INVALID_HANDLE_VALUE)
            CloseHandle(output);
    }
    ~Started()
    {
        if (!m_started)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 99);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool started() const { return m_started; }
    // The exit status once it ended within timeout.
    std::optional<DWORD> exitWithin(std::chrono::milliseconds timeout) const
    {
        if (WaitForSingleObject(m_process.hProcess, DWORD(timeout.count())) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD status = 0;
        GetExitCodeProcess(m_process.hProcess, &status);
        return status;
    }
    DWORD processId() const { return m_process.dwProcessId; }
    // Its main window, hidden as it may be.
    HWND mainWindow() const
    {
        struct Search {
            DWORD process;
            HWND found;
        } search{m_process.dwProcessId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (owner == s->process && std::wstring(name) == L"PelorixMainWindow") {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            LPARAM(&search));
        return search.found;
    }

private:
    bool m_started = false;
    PROCESS_INFORMATION m_process{};
};

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        Sleep(20);
    }
    return true;
}

// The program's own settings key, as the test found it and put back after.
class ProgramSettings
{
public:
    ProgramSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, RegistrySettingsStore::kSubKey); }
    ~ProgramSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, RegistrySettingsStore::kSubKey); }
    // A complete configuration: source watched, "dxf" bound to destination.
    void watchInto(const std::filesystem::path& source, const std::filesystem::path& destination)
    {
        m_store.write(SettingChanges()
                          .text(Setting::SourceFolder, platform::utf8OfPath(source))
                          .integer(Setting::ExtensionCount, 1)
                          .entry(Setting::Extension, 1, "dxf")
                          .integer(Setting::DestinationCount, 1)
                          .entry(Setting::DestinationFolder, 1, platform::utf8OfPath(destination))
                          .entry(Setting::DestinationExtension, 1, "dxf"));
    }

private:
    RegistrySettingsStore m_store;
};

TEST(HiddenRun, MovesADroppedFileAndASecondStartEndsAtOnce)
{
    ASSERT_TRUE(std::filesystem::exists(programPath())) << programPath().string();
    TempFolder folder;
    const std::filesystem::path source = folder.folder(L"in");
    const std::filesystem::path target = folder.folder(L"out");
    ProgramSettings settings;
    settings.watchInto(source, target);

    Started first(L"/h");
    ASSERT_TRUE(first.started());
    // Watching from the start: the window exists (hidden) once it runs.
    ASSERT_TRUE(waitFor([&first] { return first.mainWindow() != nullptr; }));
    writeFile(source / L"drawing.dxf", "the drawing");
    // A file that lay there before the watch was open moves with the next
    // change: an unbound file is written again now and then until it has.
    auto nextChange = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor([&] {
        if (std::chrono::steady_clock::now() >= nextChange) {
            writeFile(source / L"notes.txt", "not bound");
            nextChange += 1s;
        }
        return std::filesystem::exists(target / L"drawing.dxf") &&
               !std::filesystem::exists(source / L"drawing.dxf");
    }));
    EXPECT_EQ(readFile(target / L"drawing.dxf"), "the drawing");
    EXPECT_TRUE(std::filesystem::exists(source / L"notes.txt"));

    {
        Started second(L"/h");
        ASSERT_TRUE(second.started());
        EXPECT_EQ(second.exitWithin(30s), std::optional<DWORD>(0));
    }

    // The session ends: the run ends without a question.
    HWND window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SendMessageW(window, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(first.exitWithin(30s), std::optional<DWORD>(0));
}

// A hidden run on a complete configuration, watching once its window exists.
class WatchingHiddenRun : public testing::Test
{
protected:
    void SetUp() override
    {
        settings.watchInto(folder.folder(L"in"), folder.folder(L"out"));
        run.emplace(L"/h");
        ASSERT_TRUE(run->started());
        ASSERT_TRUE(waitFor([this] { return run->mainWindow() != nullptr; }));
    }

    TempFolder folder;
    ProgramSettings settings;
    std::optional<Started> run;
};

// "taskkill /im pelorix.exe" without /f ends nothing by force: it posts
// WM_CLOSE to the process's top-level windows. The hidden main window is
// one of them, and the run ends as its close ends it, with status 0.
TEST_F(WatchingHiddenRun, TaskkillWithoutForceEndsItCleanly)
{

    std::wstring line = L"taskkill.exe /im pelorix.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION taskkill{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &taskkill))
        << GetLastError();
    EXPECT_EQ(WaitForSingleObject(taskkill.hProcess, 30000), WAIT_OBJECT_0);
    DWORD taskkillStatus = 1;
    GetExitCodeProcess(taskkill.hProcess, &taskkillStatus);
    CloseHandle(taskkill.hProcess);
    CloseHandle(taskkill.hThread);
    EXPECT_EQ(taskkillStatus, 0u);
    EXPECT_EQ(run->exitWithin(30s), std::optional<DWORD>(0));
}

// A copy that fails is logged in LogError.ini beside pelorix.exe (its
// folder, the build folder, is writable), and its source stays.
TEST(HiddenRun, AFailedCopyIsLoggedBesideTheProgram)
{
    TempFolder folder;
    const std::filesystem::path source = folder.folder(L"in");
    const std::filesystem::path missing = folder.folder(L"gone") / L"out";
    const std::filesystem::path log = programPath().parent_path() / L"LogError.ini";
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
    ProgramSettings settings;
    settings.watchInto(source, missing);
    Started run(L"/h");
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(waitFor([&run] { return run.mainWindow() != nullptr; }));
    auto nextChange = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor([&] {
        if (std::chrono::steady_clock::now() >= nextChange) {
            writeFile(source / L"lost.dxf", "the drawing");
            nextChange += 3s;
        }
        return std::filesystem::exists(log) && readFile(log).find("lost.dxf=") != std::string::npos;
    }));
    EXPECT_TRUE(std::filesystem::exists(source / L"lost.dxf"));
    HWND window = run.mainWindow();
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(run.exitWithin(30s), std::optional<DWORD>(0));
    std::filesystem::remove(log, ignored);
}

// Every thread of a process suspended for the object's lifetime: the
// process holds what it holds and answers nothing, as one whose write to a
// share that went away holds it in the system.
class SuspendedProcess
{
public:
    explicit SuspendedProcess(DWORD process)
    {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        THREADENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Thread32First(snapshot, &entry); more;
             more = Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID != process)
                continue;
            if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
                if (SuspendThread(thread) != DWORD(-1))
                    m_threads.push_back(thread);
                else
                    CloseHandle(thread);
            }
        }
        CloseHandle(snapshot);
    }
    ~SuspendedProcess()
    {
        for (HANDLE thread : m_threads) {
            ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    SuspendedProcess(const SuspendedProcess&) = delete;
    SuspendedProcess& operator=(const SuspendedProcess&) = delete;

    bool any() const { return !m_threads.empty(); }

private:
    std::vector<HANDLE> m_threads;
};

// A start that finds the instance held by a process that no longer answers
// says so, naming the process, instead of ending without a word; while the
// holder answers, a second start still ends at once and says nothing.
TEST_F(WatchingHiddenRun, ASecondStartSaysWhenTheRunningInstanceDoesNotAnswer)
{
    const std::filesystem::path said = folder.folder(L"said") / L"stderr.txt";
    {
        Started second(L"/h", said);
        EXPECT_EQ(second.exitWithin(30s), std::optional<DWORD>(0));
    }
    EXPECT_EQ(readFile(said), "");

    {
        SuspendedProcess stuck(run->processId());
        ASSERT_TRUE(stuck.any());
        Started second(L"/h", said);
        EXPECT_EQ(second.exitWithin(60s), std::optional<DWORD>(0));
    }
    const std::string text = readFile(said);
    EXPECT_NE(text.find("does not answer"), std::string::npos) << text;
    EXPECT_NE(text.find("process " + std::to_string(run->processId())), std::string::npos) << text;
}

// "--activity" prints the journal's last records on its standard output and
// ends with status 0, beside a hidden run that goes on.
TEST_F(WatchingHiddenRun, ActivityPrintsTheLastRecordsBesideIt)
{
    const std::filesystem::path journal = platform::activityJournalFolder() / L"activity.jsonl";
    std::filesystem::create_directories(journal.parent_path());
    ASSERT_FALSE(std::filesystem::exists(journal)) << "a journal of this prefix's own";
    writeFile(journal, "{\"time\":\"2027-01-04T09:05:12+01:00\",\"source\":\"C:\\\\in\\\\b.dxf\","
                       "\"size\":1,\"result\":\"moved\",\"reached\":[\"C:\\\\out\\\\b.dxf\"]}\n");
    const std::filesystem::path said = folder.folder(L"said") / L"stdout.txt";
    {
        Started asked(L"--activity 1", said);
        EXPECT_EQ(asked.exitWithin(30s), std::optional<DWORD>(0));
    }
    std::filesystem::remove(journal);
    const std::string text = readFile(said);
    EXPECT_NE(text.find("2027-01-04 09:05:12  b.dxf"), std::string::npos) << text;
    EXPECT_NE(text.find("C:\\out"), std::string::npos) << text;
    EXPECT_FALSE(run->exitWithin(0ms)) << "the hidden run goes on";
}

} // namespace
