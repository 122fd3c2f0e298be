// A row wider than its list scrolls into view: each list's width for
// scrolling follows its longest row, measured in the list's own font, as
// the list is filled anew after an edit.
#include "win32_fixture.h"

#include "platform/windows/wide_text.h"

namespace
{

using namespace win32_tests;

int textWidth(HWND list, const std::wstring& text)
{
    HDC dc = GetDC(list);
    HGDIOBJ former = SelectObject(dc, HFONT(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, former);
    ReleaseDC(list, dc);
    return size.cx;
}

std::wstring rowOf(HWND list, int row)
{
    std::wstring text(std::size_t(SendMessageW(list, LB_GETTEXTLEN, WPARAM(row), 0)) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(list, LB_GETTEXT, WPARAM(row), LPARAM(text.data()))));
    return text;
}

int extentOf(HWND list)
{
    return int(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
}

class ListScrolling : public WindowFixture
{
protected:
    // A start with the extension "lng" bound to one short destination.
    void SetUp() override
    {
        m_settings.write(
            SettingChanges()
                .integer(Setting::ExtensionCount, 1)
                .entry(Setting::Extension, 1, "lng")
                .integer(Setting::DestinationCount, 1)
                .entry(Setting::DestinationFolder, 1, platform::utf8OfPath(m_folder.folder(L"out")))
                .entry(Setting::DestinationExtension, 1, "lng"));
        makeWindow();
        m_window->load();
        ASSERT_TRUE(IsWindowVisible(m_window->window()));
    }
    // The list holds row, which is wider than the list: it scrolls as far
    // as the row's end and no further.
    void expectScrollsToTheEndOf(ControlId id, const std::wstring& row)
    {
        HWND list = control(id);
        RECT client;
        GetClientRect(list, &client);
        const int width = textWidth(list, row);
        ASSERT_GT(width, client.right);
        EXPECT_GE(extentOf(list), width);
        EXPECT_LE(extentOf(list), width + width / 10);
        EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) << "its scroll bar shows";
        SendMessageW(list, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
        EXPECT_GT(GetScrollPos(list, SB_HORZ), 0);
        SendMessageW(list, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
        GetClientRect(list, &client); // the scroll bar takes from its height only
        EXPECT_EQ(GetScrollPos(list, SB_HORZ), extentOf(list) - client.right);
    }
    // Removes the long second row with remove (Yes to the question): the
    // list's rows all fit it again, and nothing is left to scroll.
    void removeTheLongRowAndExpectTheRestToFit(ControlId id, ControlId remove)
    {
        HWND list = control(id);
        const int formerExtent = extentOf(list);
        answerBoxesWith(IDYES);
        selectRow(id, 1);
        click(remove);
        ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
        RECT client;
        GetClientRect(list, &client);
        EXPECT_LT(extentOf(list), formerExtent);
        EXPECT_LE(extentOf(list), client.right);
        EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
    }
};

TEST_F(ListScrolling, ALongDestinationScrollsIntoViewUntilItIsRemoved)
{
    // A folder whose row, with its "\*.lng", is 321 characters long.
    std::wstring path = m_folder.path().wstring();
    const std::size_t wanted = 321 - std::wstring(L"\\*.lng").size();
    while (path.size() < wanted) {
        const std::size_t left = wanted - path.size() - 1;
        path += L"\\" + std::wstring(std::min<std::size_t>(left, 60), L'd');
    }
    std::filesystem::create_directories(path);
    const std::wstring row = path + L"\\*.lng";
    ASSERT_EQ(row.size(), 321u);

    selectRow(ControlId::ExtensionList, 0);
    SetWindowTextW(control(ControlId::DestinationBox), path.c_str());
    click(ControlId::AddDestination);
    HWND list = control(ControlId::DestinationList);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(rowOf(list, 1), row);
    expectScrollsToTheEndOf(ControlId::DestinationList, row);

    removeTheLongRowAndExpectTheRestToFit(ControlId::DestinationList, ControlId::RemoveDestination);
    EXPECT_EQ(m_boxesSeen.size(), 1u);
}

TEST_F(ListScrolling, ALongExtensionScrollsIntoViewUntilItIsRemoved)
{
    const std::wstring extension = L"averylongextension";
    SetWindowTextW(control(ControlId::ExtensionBox), extension.c_str());
    click(ControlId::AddExtension);
    HWND list = control(ControlId::ExtensionList);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(rowOf(list, 1), extension);
    expectScrollsToTheEndOf(ControlId::ExtensionList, extension);

    removeTheLongRowAndExpectTheRestToFit(ControlId::ExtensionList, ControlId::RemoveExtension);
}

} // namespace
