// STOP, the run button's caption while the folder is watched, is bold
// in the font it is drawn in, and START is not.
#include "win32_fixture.h"

#include "platform/windows/wide_text.h"

namespace
{

using namespace win32_tests;

// The weight the system draws the button's caption in.
LONG drawnWeight(const SoftButton& button)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ former = SelectObject(dc, button.captionFont());
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
    SelectObject(dc, former);
    DeleteDC(dc);
    return metrics.tmWeight;
}

class StartStopCaption : public WindowFixture
{
};

TEST_F(StartStopCaption, StopIsDrawnBoldAndStartIsNot)
{
    m_settings.write(
        SettingChanges()
            .text(Setting::SourceFolder, platform::utf8OfPath(m_folder.folder(L"in")))
            .integer(Setting::ExtensionCount, 1)
            .entry(Setting::Extension, 1, "dxf")
            .integer(Setting::DestinationCount, 1)
            .entry(Setting::DestinationFolder, 1, platform::utf8OfPath(m_folder.folder(L"out")))
            .entry(Setting::DestinationExtension, 1, "dxf"));
    makeWindow();
    m_window->load();
    ASSERT_TRUE(m_watcher.isWatching());
    const SoftButton& button = *m_window->controls().softButtonOf(ControlId::StartStop);
    ASSERT_EQ(button.caption(), u"STOP");
    EXPECT_GE(drawnWeight(button), FW_BOLD) << "at " << GetDpiForWindow(m_window->window());

    click(ControlId::StartStop);
    ASSERT_FALSE(m_watcher.isWatching());
    ASSERT_EQ(button.caption(), u"START");
    EXPECT_LT(drawnWeight(button), FW_BOLD);
}

} // namespace
