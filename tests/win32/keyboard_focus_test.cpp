// Where the keyboard's focus is shows on screen once Tab has moved it: the
// soft buttons' dotted focus rectangle (the "..." buttons and the add and
// remove buttons among them) and the lists' focus frame. Wine keeps no
// keyboard cues of a window (its UI state never hides the focus), so what
// Windows hides until the first key shows here from the start; the core's
// tests and the Linux edition's show that rule.
#include "support/focus_rectangle_cases.h"
#include "win32_fixture.h"
#include "window_picture.h"

#include "platform/windows/wide_text.h"
#include "shell/settings_store.h"

namespace
{

using namespace win32_tests;

class KeyboardFocusTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // A complete configuration: both lists have a row and take the focus.
        const std::string in = platform::utf8OfPath(m_folder.folder(L"in"));
        const std::string out = platform::utf8OfPath(m_folder.folder(L"out"));
        m_settings.write(SettingChanges{}
                             .text(Setting::SourceFolder, in)
                             .integer(Setting::ExtensionCount, 1)
                             .entry(Setting::Extension, 1, "dxf")
                             .integer(Setting::DestinationCount, 1)
                             .entry(Setting::DestinationFolder, 1, out)
                             .entry(Setting::DestinationExtension, 1, "dxf"));
        makeWindow();
        m_window->load();
        ASSERT_TRUE(IsWindowVisible(m_window->window()));
    }
    // Tab as the user presses it in from, served by the loop.
    void tabFrom(ControlId from)
    {
        SetFocus(control(from));
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        serveFor(50ms);
    }
    std::optional<ControlId> focused() const { return m_window->controls().idOf(GetFocus()); }
};

int changedPixels(const Picture& a, const Picture& b)
{
    int changed = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        changed += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return changed;
}

// How many pixels of the outline of rect differ between two pictures.
int changedOnOutline(const Picture& a, const Picture& b, const RECT& rect)
{
    int changed = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const bool outline =
                x == rect.left || x == rect.right - 1 || y == rect.top || y == rect.bottom - 1;
            if (outline && a.at(x, y) != b.at(x, y))
                ++changed;
        }
    }
    return changed;
}

TEST_F(KeyboardFocusTest, TabShowsTheFocusRectangleOfTheBrowseAndAddButtons)
{
    m_window->view().setEnabled(ControlId::AddDestination, true);
    for (const auto& c : test_support::kFocusRectangleCases) {
        SCOPED_TRACE(controlRow(c.button).name);
        HWND button = control(c.button);
        const Picture unfocused = pictureOfClient(button);
        tabFrom(c.before);
        ASSERT_EQ(focused(), c.button);
        const soft_button::Model& model = m_window->controls().softButtonOf(c.button)->model();
        EXPECT_TRUE(model.keyboardCues());
        EXPECT_TRUE(model.appearance().focusMarks.dottedRect);
        // The dotted rectangle: every other pixel of its outline inverted.
        RECT client;
        GetClientRect(button, &client);
        const RECT rect{c.inset, c.inset, client.right - c.inset, client.bottom - c.inset};
        EXPECT_GE(changedOnOutline(unfocused, pictureOfClient(button), rect),
                  (rect.right - rect.left) + (rect.bottom - rect.top) - 2);
        tabFrom(c.button);
        EXPECT_EQ(changedPixels(unfocused, pictureOfClient(button)), 0) << "gone with the focus";
    }
}

// A list shows the focus frame of its current row once Tab reached it, and
// loses it with the focus.
TEST_F(KeyboardFocusTest, TabShowsTheListsFocusFrame)
{
    for (const ControlId id : {ControlId::DestinationList, ControlId::ExtensionList}) {
        SCOPED_TRACE(controlRow(id).name);
        HWND list = control(id);
        ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
        SetFocus(control(ControlId::SourceBox));
        const Picture unfocused = pictureOfClient(list);
        tabFrom(id == ControlId::ExtensionList ? ControlId::DestinationList
                                               : ControlId::ExtensionBox);
        ASSERT_EQ(focused(), id);
        // A dotted frame round the row: every other pixel of its outline.
        EXPECT_GT(changedPixels(unfocused, pictureOfClient(list)), 20);
        tabFrom(id);
        EXPECT_EQ(changedPixels(unfocused, pictureOfClient(list)), 0);
    }
}

} // namespace
