// The order in which a window's soft button takes its stored look: one
// order for both editions, the order of a load, with the values of the
// button's row.

#include "softbutton/soft_button_model.h"
#include "window/soft_button_looks.h"
#include "window/window_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace soft_button_looks_test
{
namespace
{

// Writes down each setter the look calls, with its value.
class RecordingSetters final : public SoftButtonLookSetters
{
public:
    std::vector<std::string> calls;

    void setFocusDraw(std::int32_t v) override { note("FocusDraw", v); }
    void setFocusColour(std::uint32_t v) override { note("FocusColour", v); }
    void setShellFile(const std::string& v) override { calls.push_back("ShellFile " + v); }
    void setShellMode(std::int32_t v) override { note("ShellMode", v); }
    void setEdgeOnHover(bool v) override { note("EdgeOnHover", v); }
    void setEdgeBorder(std::int32_t v) override { note("EdgeBorder", v); }
    void setEnabled(bool v) override { note("Enabled", v); }
    void setBackColour(std::uint32_t v) override { note("BackColour", v); }
    void setForeColour(std::uint32_t v) override { note("ForeColour", v); }
    void setHoverColour(std::uint32_t v) override { note("HoverColour", v); }
    void setDownColour(std::uint32_t v) override { note("DownColour", v); }
    void setWindowFont() override { calls.emplace_back("WindowFont"); }
    void setCaption(const std::string& v) override { calls.push_back("Caption " + v); }
    void setMousePointer(std::int32_t v) override { note("MousePointer", v); }
    void setHandPointer() override { calls.emplace_back("HandPointer"); }
    void setStyleForList(bool v) override { note("StyleForList", v); }

private:
    void note(const char* name, std::int64_t v)
    {
        calls.push_back(std::string(name) + " " + std::to_string(v));
    }
};

std::vector<std::string> lookOf(ControlId id)
{
    RecordingSetters setters;
    applyStoredLook(setters, controlRow(id));
    return setters.calls;
}

std::string number(std::uint32_t v)
{
    return std::to_string(v);
}

TEST(SoftButtonLooks, ALinkTakesItsLookInTheOrderOfALoad)
{
    using namespace window_colours;
    const std::vector<std::string> expected = {
        "FocusDraw 2",
        "FocusColour " + number(kFocus),
        "ShellFile " + linkAddress(SoftButtonLink::Mail),
        "ShellMode 2",
        "EdgeOnHover 0",
        "EdgeBorder 3",
        "Enabled 1",
        "BackColour " + number(colours::system(colours::kButtonFace)),
        "ForeColour " + number(kBlack),
        "HoverColour " + number(kTeal),
        "DownColour " + number(kRed),
        "WindowFont",
        "Caption E-mail",
        "MousePointer " + std::to_string(soft_button::kCustomPointer),
        "HandPointer",
        "StyleForList 0",
    };
    EXPECT_EQ(lookOf(ControlId::MailLink), expected);
}

TEST(SoftButtonLooks, EachButtonTakesTheValuesOfItsRow)
{
    struct Case {
        ControlId id;
        std::vector<std::string> somewhere; // in this order among the calls
    };
    const Case cases[] = {
        {ControlId::SourceBrowse,
         {"FocusDraw 2", "ShellFile ", "ShellMode 0", "EdgeOnHover 1", "Caption ...",
          "StyleForList 1"}},
        {ControlId::AddDestination,
         {"FocusDraw 0", "EdgeOnHover 0", "Enabled 0", "Caption P", "StyleForList 0"}},
        {ControlId::WebLink,
         {"ShellFile " + linkAddress(SoftButtonLink::Web), "ShellMode 1", "Caption www"}},
        {ControlId::StartStop, {"Enabled 1", "Caption -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlRow(c.id).name);
        const std::vector<std::string> calls = lookOf(c.id);
        EXPECT_EQ(calls.size(), 16u);
        auto at = calls.begin();
        for (const std::string& call : c.somewhere) {
            at = std::find(at, calls.end(), call);
            EXPECT_NE(at, calls.end()) << call;
        }
    }
}

TEST(SoftButtonLooks, ARowThatIsNoSoftButtonTakesNothing)
{
    for (ControlId id : {ControlId::SourceBox, ControlId::CzechSwitch, ControlId::DestinationList})
        EXPECT_TRUE(lookOf(id).empty()) << controlRow(id).name;
    EXPECT_TRUE(linkAddress(SoftButtonLink::None).empty());
    EXPECT_FALSE(linkAddress(SoftButtonLink::Mail).empty());
    EXPECT_FALSE(linkAddress(SoftButtonLink::Web).empty());
}

} // namespace
} // namespace soft_button_looks_test
