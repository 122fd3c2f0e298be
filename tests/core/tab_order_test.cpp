// The tab key's order, derived from the control table: row by row from
// the top, left to right within a row, then the language switches as one
// group that the arrow keys move within.

#include "window/keyboard_routes.h"
#include "window/tab_order.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tab_order_test
{
namespace
{

using Id = ControlId;

TEST(TabOrder, WalksTheWindowRowByRowLeftToRight)
{
    const std::vector<ControlId> expected = {
        // The source row.
        Id::SourceBox,
        Id::SourceBrowse,
        Id::BackupSwitch,
        // The backup row.
        Id::BackupBox,
        Id::BackupBrowse,
        // The destination row with the extension box.
        Id::DestinationBox,
        Id::DestinationBrowse,
        Id::AddDestination,
        Id::RemoveDestination,
        Id::ExtensionBox,
        Id::AddExtension,
        Id::RemoveExtension,
        // The lists with START/STOP beside them, then the close button.
        Id::DestinationList,
        Id::ExtensionList,
        Id::StartStop,
        Id::Close,
        // After the rows, the language switches from the top.
        Id::CzechSwitch,
        Id::EnglishSwitch,
        Id::SpanishSwitch,
    };
    EXPECT_EQ(tabOrder(), expected);
    const std::vector<TabStop> stops = tabStops();
    ASSERT_EQ(stops.size(), expected.size() - 2);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_FALSE(stops[i].group) << i;
        EXPECT_EQ(stops[i].controls, std::vector<ControlId>{expected[i]});
    }
    EXPECT_TRUE(stops.back().group);
    EXPECT_EQ(stops.back().controls,
              (std::vector<ControlId>{Id::CzechSwitch, Id::EnglishSwitch, Id::SpanishSwitch}));
}

// Each language switch of the table chooses its own language, and each
// language finds its switch; none chosen is the invisible switch.
TEST(TabOrder, EachLanguageSwitchChoosesItsLanguage)
{
    const std::pair<ControlId, Language> switches[] = {
        {Id::CzechSwitch, Language::Czech},
        {Id::EnglishSwitch, Language::English},
        {Id::SpanishSwitch, Language::Spanish},
        {Id::NoLanguageSwitch, Language::None},
    };
    for (const auto& [id, language] : switches) {
        EXPECT_EQ(controlRow(id).language, language) << int(id);
        EXPECT_EQ(languageSwitchOf(language), id) << int(language);
    }
    EXPECT_EQ(languageSwitchOf(Language(7)), Id::NoLanguageSwitch);
    for (const ControlRow& row : controlTable()) {
        if (row.kind != ControlKind::OptionButton) {
            EXPECT_EQ(row.language, Language::None) << row.name;
        }
    }
}

// A window's state for the focus keys: what can take the focus, and which
// switch is on.
struct FocusWindow {
    std::set<ControlId> unreachable;
    std::optional<ControlId> on;

    FocusState state() const
    {
        return {.reachable = [this](ControlId id) { return !unreachable.contains(id); },
                .checked = [this](ControlId id) { return on == id; }};
    }
};

TEST(TabOrder, TabEntersTheSwitchesAtTheOneOnAndLeavesThemAsOneStop)
{
    struct Case {
        const char* what;
        FocusWindow window;
        std::optional<ControlId> from;
        bool forward;
        std::optional<ControlId> to;
    };
    const Case cases[] = {
        {"into the group: the first when none is on", {}, Id::Close, true, Id::CzechSwitch},
        {"into the group: the one on", {{}, Id::SpanishSwitch}, Id::Close, true, Id::SpanishSwitch},
        {"back into it: the one on too",
         {{}, Id::EnglishSwitch},
         Id::SourceBox,
         false,
         Id::EnglishSwitch},
        {"back into it: the first when none is on", {}, Id::SourceBox, false, Id::CzechSwitch},
        {"the one on cannot take it: the first that can",
         {{Id::CzechSwitch, Id::EnglishSwitch}, Id::EnglishSwitch},
         Id::Close,
         true,
         Id::SpanishSwitch},
        {"out of the group from any switch",
         {{}, Id::CzechSwitch},
         Id::EnglishSwitch,
         true,
         Id::SourceBox},
        {"out of it backwards", {{}, Id::CzechSwitch}, Id::SpanishSwitch, false, Id::Close},
        {"past what cannot take the focus",
         {{Id::BackupBox, Id::BackupBrowse}, {}},
         Id::BackupSwitch,
         true,
         Id::DestinationBox},
        {"from outside the stops Tab starts at the first", {}, std::nullopt, true, Id::SourceBox},
        {"and Shift+Tab at the last", {}, std::nullopt, false, Id::CzechSwitch},
        {"a control that is no stop counts as outside", {}, Id::MailLink, true, Id::SourceBox},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabTarget(c.from, c.forward, c.window.state()), c.to) << c.what;

    FocusWindow none;
    for (ControlId id : tabOrder())
        none.unreachable.insert(id);
    EXPECT_EQ(tabTarget(Id::SourceBox, true, none.state()), std::nullopt);
}

TEST(TabOrder, ArrowKeysMoveRoundTheSwitches)
{
    struct Case {
        ControlId from;
        ArrowKey key;
        std::set<ControlId> unreachable;
        std::optional<ControlId> to;
    };
    const Case cases[] = {
        {Id::CzechSwitch, ArrowKey::Down, {}, Id::EnglishSwitch},
        {Id::CzechSwitch, ArrowKey::Right, {}, Id::EnglishSwitch},
        {Id::EnglishSwitch, ArrowKey::Up, {}, Id::CzechSwitch},
        {Id::EnglishSwitch, ArrowKey::Left, {}, Id::CzechSwitch},
        {Id::SpanishSwitch, ArrowKey::Down, {}, Id::CzechSwitch},
        {Id::CzechSwitch, ArrowKey::Up, {}, Id::SpanishSwitch},
        {Id::CzechSwitch, ArrowKey::Down, {Id::EnglishSwitch}, Id::SpanishSwitch},
        {Id::CzechSwitch, ArrowKey::Down, {Id::EnglishSwitch, Id::SpanishSwitch}, std::nullopt},
        // Outside a group the arrows stay the controls' own.
        {Id::DestinationList, ArrowKey::Down, {}, std::nullopt},
        {Id::SourceBox, ArrowKey::Right, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const FocusWindow window{c.unreachable, {}};
        EXPECT_EQ(arrowTarget(c.from, c.key, window.state()), c.to)
            << int(c.from) << " " << int(c.key);
    }
}

} // namespace
} // namespace tab_order_test
