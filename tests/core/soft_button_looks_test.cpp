// The order in which a window's soft button takes its stored look: one
// order for both editions, the order of the stored property table (a
// load's), with the values of the button's row.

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

using soft_button::Property;

// Writes down each property the look sets, by its stored key, with its
// value.
class RecordingSetters final : public SoftButtonLookSetters
{
public:
    // Grows in step with calls, one entry per setter call: this list serves the checks on order
    // and repeats, the texts serve the checks on values.
    std::vector<Property> properties;
    std::vector<std::string> calls;

    void setNumber(Property property, std::int64_t v) override
    {
        note(property, std::to_string(v));
    }
    void setText(Property property, const std::string& v) override { note(property, v); }
    // No value is passed here, so a fixed word stands in for it and the call still shows up in the
    // sequence.
    void setWindowFont() override { note(Property::Font, "window font"); }
    void setHandPointer() override { note(Property::MouseIcon, "hand"); }

private:
    // The text is the stored key, a space and the value; an empty value leaves the space at the
    // end, as in "SEF " for SourceBrowse.
    void note(Property property, const std::string& value)
    {
        properties.push_back(property);
        calls.push_back(std::string(soft_button::storedProperty(property).key) + " " + value);
    }
};

// Each call starts with an empty recorder, so the result holds the calls for this one row only.
RecordingSetters lookOf(ControlId id)
{
    RecordingSetters setters;
    applyStoredLook(setters, controlRow(id));
    return setters;
}

// Unsigned on purpose: 0x80000000 gives 2147483648, not a negative number, and the text must equal
// what setNumber makes of its 64-bit value.
std::string number(std::uint32_t v)
{
    return std::to_string(v);
}

TEST(SoftButtonLooks, ALinkTakesItsLookInTheOrderOfALoad)
{
    using namespace window_colours;
    // Compared as a whole, so a missing, extra or swapped call fails the test.
    const std::vector<std::string> expected = {
        "FoD 2",
        "FoC " + number(kFocus),
        "SEF " + linkAddress(SoftButtonLink::Mail),
        "SEM 2",
        "DEM 0",
        "DEB 3",
        "E 1",
        "BC " + number(colours::system(colours::kButtonFace)),
        "FC " + number(kBlack),
        "MC " + number(kTeal),
        "DC " + number(kRed),
        "F window font",
        "C E-mail",
        "MP " + std::to_string(soft_button::kCustomPointer),
        "MI hand",
        "SFL 0",
    };
    EXPECT_EQ(lookOf(ControlId::MailLink).calls, expected);
}

TEST(SoftButtonLooks, EachButtonTakesTheValuesOfItsRowInTheTablesOrder)
{
    struct Case {
        ControlId id;
        std::vector<std::string> somewhere; // in this order among the calls
    };
    const Case cases[] = {
        {ControlId::SourceBrowse, {"FoD 2", "SEF ", "SEM 0", "DEM 1", "C ...", "SFL 1"}},
        {ControlId::AddDestination, {"FoD 0", "DEM 0", "E 0", "C P", "SFL 0"}},
        {ControlId::WebLink, {"SEF " + linkAddress(SoftButtonLink::Web), "SEM 1", "C www"}},
        {ControlId::StartStop, {"E 1", "C -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlRow(c.id).name);
        const RecordingSetters look = lookOf(c.id);
        // As many calls as the link's full list above: a button without a link still gets its SEF
        // call, with an empty value.
        EXPECT_EQ(look.calls.size(), 16u);
        // Sorting alone lets equal neighbours pass, so the next check looks for them; in a sorted
        // list any repeat is adjacent.
        EXPECT_TRUE(std::is_sorted(look.properties.begin(), look.properties.end()));
        EXPECT_EQ(std::adjacent_find(look.properties.begin(), look.properties.end()),
                  look.properties.end())
            << "each property once";
        // Each search starts at the previous match, so calls may lie between the expected ones but
        // not out of order. After a miss it stays at the end, and the texts after it fail too.
        auto at = look.calls.begin();
        for (const std::string& call : c.somewhere) {
            at = std::find(at, look.calls.end(), call);
            EXPECT_NE(at, look.calls.end()) << call;
        }
    }
}

TEST(SoftButtonLooks, ARowThatIsNoSoftButtonTakesNothing)
{
    for (ControlId id : {ControlId::SourceBox, ControlId::CzechSwitch, ControlId::DestinationList})
        EXPECT_TRUE(lookOf(id).calls.empty()) << controlRow(id).name;
    EXPECT_TRUE(linkAddress(SoftButtonLink::None).empty());
    // Were these empty, the SEF expectations above would also hold for a link button without any
    // address.
    EXPECT_FALSE(linkAddress(SoftButtonLink::Mail).empty());
    EXPECT_FALSE(linkAddress(SoftButtonLink::Web).empty());
}

} // namespace
} // namespace soft_button_looks_test
