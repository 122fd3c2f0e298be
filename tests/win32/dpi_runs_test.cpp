// The tests whose sizes and pictures follow the window's dots per inch run
// again at 120 and 144: this program once more, started while the
// system's setting of the screen's dots per inch (which Wine reads as a
// program starts) says so; the setting is put back after.
#include "win32_fixture.h"

#include <string>

namespace
{

using namespace win32_tests;

// The tests run again, as a GoogleTest filter.
constexpr wchar_t kSizedTests[] = L"Directions/LanguageSwitch.*:ListScrolling.*:StartStopCaption.*:"
                                  L"MainWindowTest.HasItsCaptionAndEachControlAtItsScaledPlace";
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kDpiValue[] = L"LogPixels";
// Far more than the run takes.
constexpr DWORD kRunTimeoutMs = 150'000;

// The screen's dots per inch for the programs started while it lives.
class ScreenDpiSetting
{
public:
    explicit ScreenDpiSetting(DWORD dpi)
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key,
                            nullptr) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof(m_former);
        m_hadOne = RegQueryValueExW(m_key, kDpiValue, nullptr, nullptr,
                                    reinterpret_cast<BYTE*>(&m_former), &size) == ERROR_SUCCESS;
        m_set = RegSetValueExW(m_key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                               sizeof(dpi)) == ERROR_SUCCESS;
    }
    ~ScreenDpiSetting()
    {
        if (!m_key)
            return;
        if (m_hadOne)
            RegSetValueExW(m_key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_former),
                           sizeof(m_former));
        else
            RegDeleteValueW(m_key, kDpiValue);
        RegCloseKey(m_key);
    }
    ScreenDpiSetting(const ScreenDpiSetting&) = delete;
    ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;

    bool isSet() const { return m_set; }

private:
    HKEY m_key = nullptr;
    DWORD m_former = 0;
    bool m_hadOne = false;
    bool m_set = false;
};

// This program again with only the tests of filter, told the dots per
// inch it should find; its exit code, or -1 when it did not end in time.
int runAgain(const std::wstring& filter, int dpi)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" --gtest_brief=1 --gtest_filter=" + filter;
    SetEnvironmentVariableW(L"PELORIX_TEST_DPI", std::to_wstring(dpi).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Its output goes where this program's goes.
    const bool started = CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process) != FALSE;
    SetEnvironmentVariableW(L"PELORIX_TEST_DPI", nullptr);
    if (!started)
        return -1;
    DWORD status = DWORD(-1);
    if (WaitForSingleObject(process.hProcess, kRunTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, DWORD(-1));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

class AtOtherDpi : public ::testing::TestWithParam<int>
{
};

TEST_P(AtOtherDpi, TheSizedTestsPass)
{
    if (dpiAskedFor() != 0)
        GTEST_SKIP() << "a run at other dots per inch already";
    int status = -1;
    {
        const ScreenDpiSetting setting{DWORD(GetParam())};
        ASSERT_TRUE(setting.isSet());
        status = runAgain(kSizedTests, GetParam());
    }
    EXPECT_EQ(status, 0) << "the run at " << GetParam() << " dots per inch failed (see above)";
}

INSTANTIATE_TEST_SUITE_P(Dpi, AtOtherDpi, ::testing::Values(120, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

} // namespace
