// A language switch draws each row's label as a start in that language
// draws it: the whole new caption, ending at the label's right edge, and
// nothing left of the former caption.
#include "win32_fixture.h"

#include "platform/windows/wide_text.h"
#include "window/control_table.h"
#include "window_picture.h"

#include <objbase.h>

#include <array>

namespace
{

using namespace win32_tests;

constexpr std::array kLabels{ControlId::SourceLabel, ControlId::BackupLabel,
                             ControlId::DestinationLabel, ControlId::ExtensionLabel};

struct Switch {
    Language from;
    Language to;
    const char* name;

    friend void PrintTo(const Switch& change, std::ostream* out) { *out << change.name; }
};

// What a label looks like: its caption, its place and the pixels of the
// window where it stood or stands.
struct LabelLook {
    std::wstring caption;
    RECT place;
    Picture pixels;
};

class LanguageSwitch : public WindowFixture, public ::testing::WithParamInterface<Switch>
{
protected:
    // A start in language with the backup row shown, every paint done.
    void startIn(Language language)
    {
        m_settings.write(SettingChanges()
                             .integer(Setting::Language, std::int32_t(language))
                             .integer(Setting::BackupSwitch, 1));
        makeWindow();
        m_window->load();
        ASSERT_TRUE(IsWindowVisible(m_window->window()));
        paintWhatWaits();
    }
    // Paints what is waiting to be painted, and nothing more.
    void paintWhatWaits()
    {
        serveFor(50ms);
        RedrawWindow(m_window->window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    RECT placeOf(ControlId id) const { return placeInParent(control(id)); }
    LabelLook lookOf(ControlId label, const RECT& part) const
    {
        return {windowText(control(label)), placeOf(label),
                pictureOfClientPart(m_window->window(), part)};
    }
    // Keeps the two pictures of a label that differ, for whoever looks into
    // the failure.
    static void keepPictures(const char* label, const Picture& switched, const Picture& fresh)
    {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::filesystem::path stem =
            std::filesystem::temp_directory_path() / (std::string(label) + "-" + GetParam().name);
        savePng(switched, stem.wstring() + L"-switched.png");
        savePng(fresh, stem.wstring() + L"-fresh.png");
        ADD_FAILURE() << "pictures kept as " << platform::utf8OfPath(stem) << "-*.png";
        if (SUCCEEDED(com))
            CoUninitialize();
    }
};

TEST_P(LanguageSwitch, DrawsEachLabelAsAStartInTheNewLanguage)
{
    startIn(GetParam().from);
    std::array<RECT, kLabels.size()> before{};
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        before[i] = placeOf(kLabels[i]);
    SendMessageW(control(languageSwitchOf(GetParam().to)), BM_CLICK, 0, 0);
    ASSERT_EQ(m_window->controller().language(), GetParam().to);
    paintWhatWaits();
    // Each label's former and new place: where a former caption could stay.
    std::array<RECT, kLabels.size()> parts{};
    std::vector<LabelLook> switched;
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const RECT after = placeOf(kLabels[i]);
        UnionRect(&parts[i], &before[i], &after);
        switched.push_back(lookOf(kLabels[i], parts[i]));
    }
    closeWindow();

    // The switch stored the language: the next start speaks it.
    startIn(GetParam().to);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const char* name = controlRow(kLabels[i]).name;
        const LabelLook fresh = lookOf(kLabels[i], parts[i]);
        EXPECT_EQ(switched[i].caption, fresh.caption) << name;
        EXPECT_TRUE(EqualRect(&switched[i].place, &fresh.place)) << name;
        if (switched[i].pixels != fresh.pixels)
            keepPictures(name, switched[i].pixels, fresh.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LanguageSwitch,
    ::testing::Values(Switch{Language::Czech, Language::English, "CzechToEnglish"},
                      Switch{Language::Czech, Language::Spanish, "CzechToSpanish"},
                      Switch{Language::English, Language::Czech, "EnglishToCzech"},
                      Switch{Language::English, Language::Spanish, "EnglishToSpanish"},
                      Switch{Language::Spanish, Language::Czech, "SpanishToCzech"},
                      Switch{Language::Spanish, Language::English, "SpanishToEnglish"}),
    [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

} // namespace
