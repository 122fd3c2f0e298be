// The main window on the program's real services: every control at its
// place from the control table at the window's dots per inch, the keys a
// dialog answers, and what the user types reaching the controller.
#include "win32_fixture.h"

#include "window/tab_order.h"
#include "window/win32/dpi_scale.h"

#include <objbase.h>

#include <algorithm>

namespace
{

using namespace win32_tests;

class MainWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        makeWindow();
        m_window->load();
        ASSERT_TRUE(IsWindowVisible(m_window->window()));
    }
    // A key as the user presses it in the focused control, served by the loop.
    void press(int key)
    {
        PostMessageW(GetFocus(), WM_KEYDOWN, WPARAM(key), 1);
        serveFor(50ms);
    }
    std::optional<ControlId> focused() const { return m_window->controls().idOf(GetFocus()); }
};

TEST_F(MainWindowTest, HasItsCaptionAndEachControlAtItsScaledPlace)
{
    EXPECT_EQ(windowText(m_window->window()), L"QOLM");
    const DpiScale scale = DpiScale::of(m_window->window());
    EXPECT_EQ(scale.dpi, int(GetDpiForWindow(m_window->window())));
    for (const ControlId id :
         {ControlId::RunIndicator, ControlId::SourceBox, ControlId::SourceBrowse,
          ControlId::CzechSwitch, ControlId::DestinationList, ControlId::StartStop,
          ControlId::WebLink}) {
        const RECT expected = scale.placeOf(controlRow(id));
        const RECT place = placeInParent(control(id));
        EXPECT_EQ(place.left, expected.left) << controlRow(id).name;
        EXPECT_EQ(place.top, expected.top) << controlRow(id).name;
        EXPECT_EQ(place.right, expected.right) << controlRow(id).name;
        EXPECT_EQ(place.bottom, expected.bottom) << controlRow(id).name;
    }
    // A label keeps its right edge and fits its caption.
    const RECT label = placeInParent(control(ControlId::SourceLabel));
    EXPECT_EQ(label.right, scale.placeOf(controlRow(ControlId::SourceLabel)).right);
    EXPECT_GT(label.right - label.left, 0);
    EXPECT_FALSE(IsWindowVisible(control(ControlId::NoLanguageSwitch)));
    // The client area is the design's, the status bar along its foot.
    RECT client;
    GetClientRect(m_window->window(), &client);
    EXPECT_EQ(client.right, scale.fromTwips(kDesignClientWidth));
    EXPECT_EQ(client.bottom, scale.fromTwips(kDesignClientHeight));
    ASSERT_NE(m_window->controls().statusBar.window(), nullptr);
    EXPECT_EQ(placeInParent(m_window->controls().statusBar.window()).bottom,
              client.bottom - scale.fromLogical(2));
}

TEST_F(MainWindowTest, TabWalksTheTabOrderPastWhatCannotTakeTheFocus)
{
    // Every stop that can take the focus; the language switches are one,
    // entered at the first while no language is chosen.
    ASSERT_EQ(SendMessageW(control(ControlId::CzechSwitch), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    std::vector<ControlId> reachable;
    for (const TabStop& stop : tabStops()) {
        const ControlId id = stop.controls.front();
        if (IsWindowVisible(control(id)) && IsWindowEnabled(control(id)))
            reachable.push_back(id);
    }
    ASSERT_GT(reachable.size(), 5u);
    ASSERT_EQ(reachable.back(), ControlId::CzechSwitch);
    SetFocus(control(reachable.front()));
    std::vector<ControlId> walked{reachable.front()};
    for (std::size_t i = 1; i < reachable.size(); ++i) {
        press(VK_TAB);
        ASSERT_TRUE(focused());
        walked.push_back(*focused());
    }
    EXPECT_EQ(walked, reachable);
    press(VK_TAB);
    EXPECT_EQ(focused(), reachable.front()); // round again
}

// Tab enters the language switches at the one that is on and leaves them
// at once; the arrow keys move round them and choose.
TEST_F(MainWindowTest, TheLanguageSwitchesAreOneStopThatTheArrowsWalk)
{
    SendMessageW(control(ControlId::EnglishSwitch), BM_CLICK, 0, 0);
    serveFor(50ms);
    SetFocus(control(ControlId::Close));
    press(VK_TAB);
    EXPECT_EQ(focused(), ControlId::EnglishSwitch);
    const struct {
        int key;
        ControlId to;
        Language language;
    } steps[] = {
        {VK_UP, ControlId::CzechSwitch, Language::Czech},
        {VK_LEFT, ControlId::SpanishSwitch, Language::Spanish}, // round the group
        {VK_RIGHT, ControlId::CzechSwitch, Language::Czech},
        {VK_DOWN, ControlId::EnglishSwitch, Language::English},
    };
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(focused(), step.to) << step.key;
        EXPECT_EQ(m_window->controller().language(), step.language) << step.key;
        EXPECT_EQ(SendMessageW(control(step.to), BM_GETCHECK, 0, 0), BST_CHECKED) << step.key;
    }
    press(VK_TAB);
    EXPECT_EQ(focused(), ControlId::SourceBox);
    // Shift+Tab comes back in at the switch that is on.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    press(VK_TAB);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(focused(), ControlId::EnglishSwitch);
    // The dialog manager's view of the group: it starts at the first
    // switch, and its tab stop is the switch that is on (the system's radio
    // buttons move it there as they are checked).
    const auto stopStyles = [this](ControlId id) {
        return GetWindowLongPtrW(control(id), GWL_STYLE) & (WS_GROUP | WS_TABSTOP);
    };
    EXPECT_EQ(stopStyles(ControlId::CzechSwitch), WS_GROUP);
    EXPECT_EQ(stopStyles(ControlId::EnglishSwitch), WS_TABSTOP);
    EXPECT_EQ(stopStyles(ControlId::SpanishSwitch), 0);
    EXPECT_EQ(stopStyles(ControlId::SourceBox), WS_GROUP | WS_TABSTOP);
}

TEST_F(MainWindowTest, TypedExtensionIsAddedByEnterAndRemovedByDelete)
{
    HWND box = control(ControlId::ExtensionBox);
    SetFocus(box);
    for (const wchar_t c : std::wstring(L"dxf"))
        SendMessageW(box, WM_CHAR, WPARAM(c), 1);
    press(VK_RETURN);
    HWND list = control(ControlId::ExtensionList);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    wchar_t row[16] = {};
    SendMessageW(list, LB_GETTEXT, 0, LPARAM(row));
    EXPECT_STREQ(row, L"dxf");
    EXPECT_EQ(m_settings.entries(Setting::Extension).size(), 1u);

    // The user selects it, presses Delete and answers the question Yes.
    answerBoxesWith(IDYES);
    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    serveFor(50ms);
    ASSERT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(m_window->controller().selectedExtensionRow(), 0);
    press(VK_DELETE);
    EXPECT_EQ(m_boxesSeen.size(), 1u);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(m_settings.entries(Setting::Extension).empty());
}

TEST_F(MainWindowTest, TheLanguageSwitchesChooseTheCaptions)
{
    HWND english = control(ControlId::EnglishSwitch);
    SendMessageW(english, BM_CLICK, 0, 0);
    serveFor(50ms);
    EXPECT_EQ(m_window->controller().language(), Language::English);
    EXPECT_EQ(SendMessageW(english, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(control(ControlId::CzechSwitch), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(m_settings.integer(Setting::Language), int(Language::English));
    EXPECT_EQ(windowText(control(ControlId::BackupSwitch)), L"Back up files");
    // The arrow keys move to the next switch and choose it.
    SetFocus(english);
    press(VK_DOWN);
    EXPECT_EQ(m_window->controller().language(), Language::Spanish);
}

TEST_F(MainWindowTest, EscapeAndTheCloseButtonAskWhileTheTimersGoOn)
{
    // The quit question is a box with a modal loop of its own; the loop's
    // timers still tick there, and this one answers the box with No.
    bool closed = false;
    m_window->setUnloadedHandler([&closed] { closed = true; });
    answerBoxesWith(IDNO);
    SetFocus(control(ControlId::SourceBox));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    const bool ok = serveUntil([this] { return !m_boxesSeen.empty() && !boxOpen(); });
    if (!ok) {
        wchar_t t[512] = {};
        GetDlgItemTextW(m_boxesSeen.back(), 0xFFFF, t, 512);
        fwprintf(stderr, L"DEBUG [%ls] seen=%d\n", t, int(m_boxesSeen.size()));
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_boxesSeen.size(), 1u);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(m_window->controller().isLoaded());
    EXPECT_TRUE(IsWindowVisible(m_window->window()));

    // Answered Yes, the close button closes it, and the window's place is
    // stored as the Linux edition stores it (its frame by one allowance).
    answerBoxesWith(IDYES);
    HWND close = control(ControlId::Close);
    SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(m_window->controller().isLoaded());
    EXPECT_FALSE(IsWindowVisible(m_window->window()));
    EXPECT_EQ(m_settings.twips(Setting::WindowWidth), 12000);
    EXPECT_EQ(m_settings.twips(Setting::WindowHeight), 2835);
}

TEST_F(MainWindowTest, TheFolderDialogOpensWithItsTitleAndCancelChoosesNothing)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND dialog = nullptr;
    const std::unique_ptr<Timer> cancel = m_timers.makeTimer(100, [&dialog] {
        if (HWND open = FindWindowW(nullptr, L"Choose the source")) {
            dialog = open;
            PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        }
    });
    cancel->start();
    EXPECT_EQ(m_window->view().chooseFolder("Choose the source", m_folder.path()), std::nullopt);
    EXPECT_NE(dialog, nullptr);
    if (SUCCEEDED(com))
        CoUninitialize();
}

} // namespace
