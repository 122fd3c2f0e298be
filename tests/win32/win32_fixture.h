#pragma once

// What the Win32 front end's tests share: real folders under the system's
// temporary folder, a settings key of their own in the registry (of the
// Wine prefix the tests run in), and the main window on every real service
// of the program, served by the real event loop.

#include "platform/windows/windows_copy_system.h"
#include "shell/folder_watcher.h"
#include "shell/windows/console_output.h"
#include "shell/windows/event_loop.h"
#include "shell/windows/loop_quit_request.h"
#include "shell/windows/loop_timers.h"
#include "shell/windows/registry_settings_store.h"
#include "shell/windows/windows_watch_system.h"
#include "window/win32/main_window.h"
#include "window/win32/system_folder_checks.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace win32_tests
{

using namespace std::chrono_literals;

// A folder of its own under the temporary folder, removed with everything
// in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        const auto base = std::filesystem::temp_directory_path();
        for (unsigned attempt = 0;; ++attempt) {
            m_path = base / ("pelorix-win32-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
            if (std::filesystem::create_directory(m_path))
                break;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const
    {
        return m_path / name;
    }
    // A folder inside, made.
    std::filesystem::path folder(const std::wstring& name) const
    {
        std::filesystem::create_directories(m_path / name);
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A settings key of the test's own, deleted when it ends.
class TestSettingsKey
{
public:
    TestSettingsKey()
        : m_subKey(L"Software\\Pelorix tests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(GetTickCount64()))
    {
    }
    ~TestSettingsKey() { RegDeleteTreeW(HKEY_CURRENT_USER, m_subKey.c_str()); }
    TestSettingsKey(const TestSettingsKey&) = delete;
    TestSettingsKey& operator=(const TestSettingsKey&) = delete;

    const std::wstring& subKey() const { return m_subKey; }

private:
    std::wstring m_subKey;
};

// The dots per inch a run of the tests was started at on purpose
// (dpi_runs_test.cpp), 0 for the system's own.
inline int dpiAskedFor()
{
    const wchar_t* asked = _wgetenv(L"PELORIX_TEST_DPI");
    return asked ? _wtoi(asked) : 0;
}

// The main window on the program's own services, as the application wires
// them (app/win32/application.cpp), less the settle control: a test asks
// for runs itself.
class WindowFixture : public ::testing::Test
{
protected:
    void makeWindow(bool hidden = false)
    {
        // A run at other dots per inch tests nothing unless the window has them.
        if (const int dpi = dpiAskedFor()) {
            EXPECT_EQ(int(GetDpiForSystem()), dpi);
        }
        const WindowServices services{
            .hidden = hidden,
            .failureBoxes = !hidden,
            .headless = false,
            .settings = m_settings,
            .watch = m_watch ? *m_watch : m_watcher,
            .stopPendingRun = [] {},
            .copySystem = m_copySystem,
            .folders = m_folders,
            .quit = m_quit,
            .timers = m_timers,
        };
        m_window = std::make_unique<MainWindow>(services, m_loop, m_console);
    }
    // Closes the window without the question and lets it go, as the
    // program's end does; a test may make a new one after.
    void closeWindow()
    {
        if (m_window && m_window->controller().isLoaded()) {
            m_quit.request(0); // closes without the question
            m_window->close();
        }
        m_window.reset();
        m_watcher.stop();
        // The request's WM_QUIT is this test's; what follows starts without it.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    void TearDown() override { closeWindow(); }
    // Serves the loop until condition holds, at most timeout.
    bool serveUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
    {
        return m_loop.runUntil(condition, timeout);
    }
    void serveFor(std::chrono::milliseconds time)
    {
        m_loop.runUntil([] { return false; }, time);
    }
    HWND control(ControlId id) const { return m_window->controls().windowOf(id); }
    // From now on every box of the program is answered with button (IDYES,
    // IDNO, IDOK) a tenth of a second after it opened: the loop's timers
    // tick on in the box's own modal loop.
    void answerBoxesWith(int button)
    {
        m_boxAnswer = m_timers.makeTimer(100, [this, button] {
            // Again at each tick while it stands: a box found while it
            // opens may miss the answer.
            if (HWND box = FindWindowW(L"#32770", L"Pelorix")) {
                if (m_boxesSeen.empty() || m_boxesSeen.back() != box)
                    m_boxesSeen.push_back(box);
                PostMessageW(box, WM_COMMAND, WPARAM(button), 0);
            }
        });
        m_boxAnswer->start();
    }

    TempFolder m_folder;
    TestSettingsKey m_key;
    EventLoop m_loop;
    RegistrySettingsStore m_settings{HKEY_CURRENT_USER, m_key.subKey()};
    LoopQuitRequest m_quit{m_loop};
    WindowsCopySystem m_copySystem;
    SystemFolderChecks m_folders;
    LoopTimerSource m_timers{m_loop.schedule()};
    WindowsWatchSystem m_watchSystem{m_loop};
    FolderWatcher m_watcher{m_timers, m_watchSystem, {}};
    // Another watch for the window, set before makeWindow; else m_watcher.
    DirectoryWatch* m_watch = nullptr;
    ConsoleOutput m_console;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Timer> m_boxAnswer;
    // Each box the program showed since, as it was found.
    std::vector<HWND> m_boxesSeen;
    bool boxOpen() const { return FindWindowW(L"#32770", L"Pelorix") != nullptr; }
    // A press and release of the mouse on a soft button, as the user clicks it.
    void click(ControlId button)
    {
        HWND target = control(button);
        SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // The user selects a row of a list (-1: none).
    void selectRow(ControlId list, int row)
    {
        HWND target = control(list);
        SendMessageW(target, LB_SETCURSEL, WPARAM(row), 0);
        SendMessageW(m_window->window(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(target), LBN_SELCHANGE), LPARAM(target));
    }
};

// A control's place in its parent's client area.
inline RECT placeInParent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline std::wstring windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

} // namespace win32_tests
