// The picture of the main window for the README (scripts/screenshot-windows.sh):
// a sample configuration, watching, in each language. Skipped unless
// PELORIX_SCREENSHOT names the file to write (its language's code is put
// before ".png": pelorix-en.png).
#include "win32_fixture.h"

#include "platform/windows/wide_text.h"
#include "window_picture.h"

#include <objbase.h>

#include <cstdlib>

namespace
{

using namespace win32_tests;

// The language to store in the settings and the code that marks its file and its test.
struct Sample {
    Language language;
    const wchar_t* code;
};

class WindowPicture : public WindowFixture, public ::testing::WithParamInterface<Sample>
{
};

TEST_P(WindowPicture, SampleWindowForTheReadme)
{
    const wchar_t* target = _wgetenv(L"PELORIX_SCREENSHOT");
    if (!target || !*target)
        GTEST_SKIP() << "PELORIX_SCREENSHOT not set";
    std::filesystem::path file(target);
    // The folder is kept, but whatever extension the name had is replaced by .png.
    file.replace_filename(file.stem().wstring() + L"-" + GetParam().code + L".png");
    // Short folder names read better in a picture than the test's own.
    const std::filesystem::path root = L"C:\\Pelorix sample";
    // Makes the folder if it is not there yet and returns its path as the UTF-8 text the settings
    // take, so naming a folder twice does no harm.
    const auto folder = [&root](const wchar_t* name) {
        std::filesystem::create_directories(root / name);
        return platform::utf8OfPath(root / name);
    };
    SettingChanges sample;
    sample.integer(Setting::Language, std::int32_t(GetParam().language))
        .text(Setting::SourceFolder, folder(L"incoming"))
        .text(Setting::BackupFolder, folder(L"backup"))
        .integer(Setting::BackupSwitch, 1)
        .integer(Setting::ExtensionCount, 3)
        .entry(Setting::Extension, 1, "dxf")
        .entry(Setting::Extension, 2, "pdf")
        .entry(Setting::Extension, 3, "nc");
    // The archive stands here twice, taking both pdf and dxf; each pair is a destination of its
    // own, so the stored count is 4.
    const std::pair<const wchar_t*, const char*> destinations[] = {
        {L"plotter", "dxf"}, {L"archive", "pdf"}, {L"machines", "nc"}, {L"archive", "dxf"}};
    sample.integer(Setting::DestinationCount, std::int32_t(std::size(destinations)));
    std::int32_t n = 0;
    for (const auto& [name, extension] : destinations) {
        // Stored entries are numbered from 1, like the extensions above.
        ++n;
        sample.entry(Setting::DestinationFolder, n, folder(name))
            .entry(Setting::DestinationExtension, n, extension);
    }
    // The settings must be in the registry before the window loads them.
    m_settings.write(sample);
    makeWindow();
    m_window->load();
    ASSERT_TRUE(m_watcher.isWatching());
    HWND list = control(ControlId::ExtensionList);
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a user's click would cause is
    // sent by hand for the window to react to the selection.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(m_window->window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 LPARAM(list));
    SetFocus(list);
    serveFor(500ms); // every control painted
    // savePng needs COM on this thread. A failed call, such as one for a thread already in another
    // mode, must not be balanced by CoUninitialize, so the result is kept until the picture is
    // written.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_TRUE(savePng(pictureOfWindow(m_window->window()), file)) << file.string();
    if (SUCCEEDED(com))
        CoUninitialize();
    std::error_code ignored;
    // The three languages share this root, so each test clears it for the next; a failure to
    // remove it does not fail the test.
    std::filesystem::remove_all(root, ignored);
}

// Each test is named by its code, turned into UTF-8 because the test framework takes narrow names.
INSTANTIATE_TEST_SUITE_P(Languages, WindowPicture,
                         ::testing::Values(Sample{Language::English, L"en"},
                                           Sample{Language::Czech, L"cs"},
                                           Sample{Language::Spanish, L"es"}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             return platform::utf8Of(info.param.code);
                         });

} // namespace
