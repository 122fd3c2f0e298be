// The soft button's model on its own, as every front end drives it: no
// window system, only the effects it asks for.
#include "softbutton/edge_styles.h"
#include "softbutton/letter_case.h"
#include "softbutton/soft_button_model.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace soft_button;

namespace
{

// Code units from 0x80 up all become a question mark, so "řekni" gives "?ekni". That is enough for
// failure texts and for the ASCII addresses compared below.
std::string utf8(const Text& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// The effects as short words, for readable failures.
std::vector<std::string> words(const Effects& effects)
{
    // One word for each effect, in the order the model asked for them, so comparing the lists
    // checks order and count as well as kind.
    std::vector<std::string> out;
    for (const Effect& effect : effects) {
        // visit calls the lambda with the effect's own type, and if constexpr keeps only the
        // matching branch, since the others name members that type lacks. A type without a branch
        // adds no word, so a new effect needs one here to be seen by the tests.
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, PropertyChanged>)
                    out.push_back(std::string(storedProperty(e.property).key));
                else if constexpr (std::is_same_v<E, RepaintNeeded>)
                    out.push_back(e.area == Area::Whole ? "Repaint" : "RepaintInner");
                else if constexpr (std::is_same_v<E, HoverChanged>)
                    out.push_back(e.inside ? "MME(true)" : "MME(false)");
                else if constexpr (std::is_same_v<E, Clicked>)
                    out.push_back("Click");
                else if constexpr (std::is_same_v<E, OpenAddress>)
                    out.push_back("Open " + utf8(e.address));
                else if constexpr (std::is_same_v<E, OpenFile>)
                    out.push_back("Run " + utf8(e.file) + " " + utf8(e.parameters));
                else if constexpr (std::is_same_v<E, EnabledChanged>)
                    out.push_back(e.enabled ? "Enable" : "Disable");
                else if constexpr (std::is_same_v<E, CaptionChanged>)
                    out.push_back("Caption");
                else if constexpr (std::is_same_v<E, PointerChanged>)
                    out.push_back("Pointer");
                else if constexpr (std::is_same_v<E, ResizeNeeded>)
                    out.push_back("Resize " + std::to_string(e.width) + "x" +
                                  std::to_string(e.height));
            },
            effect);
    }
    return out;
}

using Words = std::vector<std::string>;

// A model the size of a new control, shown, with the defaults of the table.
struct Button {
    Model model{u"tlTest"};
    Button()
    {
        // The value kind picks the setter, and the table order is the load order. Only the caption
        // gets a text; the other text properties start empty.
        for (const StoredProperty& entry : kStoredProperties) {
            if (entry.kind == ValueKind::Text)
                model.setStoredText(entry.property,
                                    entry.property == Property::Caption ? u"Go" : u"");
            else
                model.setStoredNumber(entry.property, entry.defaultValue);
        }
        // The size is needed by the pointer tests: kCentre lies inside 69 by 23 and kOutside does
        // not.
        model.resized(69, 23);
        model.shown();
        // Loading leaves effects behind; dropping them lets each test see only its own.
        model.takeEffects();
    }
    Words effects() { return words(model.takeEffects()); }
};

constexpr Point kCentre{34, 11};
constexpr Point kOutside{-10, -10};

} // namespace

TEST(SoftButtonModel, TableHoldsTheNineteenKeysInLoadOrder)
{
    std::vector<std::string> keys;
    for (const StoredProperty& entry : kStoredProperties)
        keys.emplace_back(entry.key);
    // A key added, renamed or moved in the table fails here. The same keys are the words by which
    // the other tests recognise changed properties.
    EXPECT_EQ(keys, (Words{"FoD", "FoC", "SEP", "SEF", "SEM", "DEM", "DEB", "E", "BC", "FC", "MC",
                           "DC", "F", "C", "MP", "MI", "TF", "SFL", "HT"}));
    EXPECT_EQ(storedProperty(Property::BackColour).defaultValue, 0x8000000F);
    EXPECT_EQ(storedProperty(Property::ForeColour).defaultValue, 0x80000012);
    EXPECT_EQ(storedProperty(Property::Enabled).defaultValue, 1);
    EXPECT_EQ(storedProperty(Property::HelpTools).kind, ValueKind::Byte);
}

TEST(SoftButtonModel, ClickIsAPressAndAReleaseOverTheButton)
{
    // The steps share one model, so each starts from the state its predecessor left, and their
    // order matters. pressed is the state expected after the step.
    struct Step {
        const char* what;
        void (*input)(Model&);
        Words effects;
        bool pressed;
    };
    // Only the first move over the button asks for anything; a further one inside is silent. The
    // release repaints before it reports the click, and the other mouse buttons have no effect.
    const Step steps[] = {
        {"enter", [](Model& m) { m.pointerMoved(kCentre); }, {"MME(true)", "Repaint"}, false},
        {"move inside",
         [](Model& m) {
             m.pointerMoved({35, 11});
         },
         {},
         false},
        {"press", [](Model& m) { m.buttonPressed(MouseButton::Left, kCentre); }, {"Repaint"}, true},
        {"release",
         [](Model& m) { m.buttonReleased(MouseButton::Left); },
         {"Repaint", "Click"},
         false},
        // The release ended the pointer-over state: the next move starts it again.
        {"move again", [](Model& m) { m.pointerMoved(kCentre); }, {"MME(true)", "Repaint"}, false},
        {"right button", [](Model& m) { m.buttonPressed(MouseButton::Right, kCentre); }, {}, false},
        {"middle button", [](Model& m) { m.buttonReleased(MouseButton::Middle); }, {}, false},
    };
    Button button;
    for (const Step& step : steps) {
        step.input(button.model);
        EXPECT_EQ(button.effects(), step.effects) << step.what;
        EXPECT_EQ(button.model.pressed(), step.pressed) << step.what;
    }
}

TEST(SoftButtonModel, LeavingWhilePressedDecidesTheRelease)
{
    // Leaving with the mouse button held ends the pressed state but does not forget the press: a
    // release after coming back still clicks, while a release outside has no effect at all.
    for (bool comesBack : {false, true}) {
        Button button;
        button.model.pointerMoved(kCentre);
        button.model.buttonPressed(MouseButton::Left, kCentre);
        button.model.pointerMoved(kOutside);
        EXPECT_FALSE(button.model.pressed());
        Words expected{"MME(true)", "Repaint", "Repaint", "MME(false)", "Repaint"};
        if (comesBack) {
            button.model.pointerMoved(kCentre);
            expected.insert(expected.end(), {"MME(true)", "Repaint"});
        } else {
            button.model.pointerMoved({-20, -20}); // no longer seen once it left
        }
        button.model.buttonReleased(MouseButton::Left);
        if (comesBack)
            expected.insert(expected.end(), {"Repaint", "Click"});
        EXPECT_EQ(button.effects(), expected) << comesBack;
    }
}

TEST(SoftButtonModel, DoubleClickActsAsTheSecondPress)
{
    // A second press may or may not arrive before the double click. Either way one Repaint for
    // going down is expected, then Repaint and Click for the release, so the two calls together
    // must not repaint twice.
    for (bool secondPressDelivered : {false, true}) {
        Button button;
        button.model.pointerMoved(kCentre);
        button.model.buttonPressed(MouseButton::Left, kCentre);
        button.model.buttonReleased(MouseButton::Left);
        button.effects();
        if (secondPressDelivered)
            button.model.buttonPressed(MouseButton::Left, kCentre);
        button.model.doubleClicked(MouseButton::Left);
        EXPECT_TRUE(button.model.pressed());
        button.model.buttonReleased(MouseButton::Left);
        EXPECT_EQ(button.effects(), (Words{"Repaint", "Repaint", "Click"})) << secondPressDelivered;
    }
}

TEST(SoftButtonModel, HeldSpaceActsOnceOnItsRealRelease)
{
    Button button;
    button.model.spacePressed();
    EXPECT_TRUE(button.model.pressed());
    // Key repeat is played as pairs of release and press, the release marked by the argument true.
    // If such a release counted, each of the three rounds would click; instead only the Repaint of
    // the first press remains.
    for (int i = 0; i < 3; ++i) {
        button.model.spaceReleased(true);
        button.model.spacePressed();
    }
    EXPECT_EQ(button.effects(), Words{"Repaint"});
    button.model.spaceReleased(false);
    EXPECT_EQ(button.effects(), (Words{"Repaint", "Click"}));
}

TEST(SoftButtonModel, AccessKeyEnterAndEscape)
{
    struct Case {
        std::u16string caption;
        char16_t key;
        bool acts;
    };
    // The marked letter matches in either case, beyond ASCII too: "&řekni" acts on Ř. Character 13
    // acts without a marked letter, and 27 does not act. Expected is a bare Click, with no repaint
    // for a pressed look.
    const Case cases[] = {
        {u"&Go", u'G', true},        {u"&Go", u'g', true},          {u"&zavřít", u'Z', true},
        {u"&řekni", u'Ř', true},     {u"&Go", u'o', false},         {u"Go", u'G', false},
        {u"Go", char16_t(13), true}, {u"&Go", char16_t(27), false},
    };
    for (const Case& c : cases) {
        Button button;
        button.model.setCaption(c.caption);
        button.effects();
        button.model.accessKeyUsed(c.key);
        EXPECT_EQ(button.effects(), c.acts ? Words{"Click"} : Words{}) << utf8(c.caption);
    }
}

TEST(SoftButtonModel, ShellModeDecidesWhatAClickDoes)
{
    struct Case {
        std::int32_t mode;
        Words effects;
    };
    // Modes 1 and 2 put an http or mailto prefix before the file and leave the parameters out,
    // mode 3 passes file and parameters separately, and mode 9 does nothing. Only mode 0 raises a
    // click.
    const Case cases[] = {
        {0, {"Click"}},
        {1, {"Open http://host.example"}},
        {2, {"Open mailto:host.example"}},
        {3, {"Run host.example -x"}},
        {9, {}},
    };
    for (const Case& c : cases) {
        Button button;
        button.model.setShellMode(c.mode);
        button.model.setShellFile(u"host.example");
        button.model.setShellParameters(u"-x");
        button.effects();
        button.model.activate();
        EXPECT_EQ(button.effects(), c.effects) << c.mode;
        EXPECT_EQ(button.model.isLink(), c.mode == 1 || c.mode == 2) << c.mode;
    }
}

TEST(SoftButtonModel, CaptionInAnotherLetterCaseIsNoChange)
{
    Button button;
    button.model.setCaption(u"Zavřít");
    button.effects();
    // Differing only in letter case, this text is dropped whole: no effect, and the stored caption
    // keeps its first spelling.
    button.model.setCaption(u"ZAVŘÍT");
    EXPECT_EQ(button.effects(), Words{});
    EXPECT_EQ(button.model.caption(), u"Zavřít");
    button.model.setCaption(u"Re&move");
    EXPECT_EQ(button.effects(), (Words{"Caption", "C", "RepaintInner"}));
    EXPECT_EQ(button.model.accessKey(), u'm');
    EXPECT_EQ(button.model.readableCaption(), u"Remove");
}

TEST(SoftButtonModel, LetterCaseOfTheProgramsAlphabets)
{
    // No single offset maps these pairs: A and a lie 32 apart, Ř and ř 1, Ё and ё 80, and ÿ comes
    // before Ÿ in code order.
    const std::pair<char16_t, char16_t> pairs[] = {
        {u'A', u'a'}, {u'Ř', u'ř'}, {u'Í', u'í'}, {u'Ñ', u'ñ'}, {u'Ů', u'ů'},
        {u'Ž', u'ž'}, {u'Σ', u'σ'}, {u'Я', u'я'}, {u'Ё', u'ё'}, {u'Ÿ', u'ÿ'},
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(letter_case::upper(lower), upper) << int(lower);
        EXPECT_EQ(letter_case::lower(upper), lower) << int(upper);
    }
    EXPECT_EQ(letter_case::upper(u'1'), u'1');
    EXPECT_TRUE(letter_case::equalIgnoringCase(u"ČESKY", u"česky"));
    EXPECT_FALSE(letter_case::equalIgnoringCase(u"Start", u"Stop"));
}

TEST(SoftButtonModel, AppearanceFollowsTheState)
{
    Button button;
    button.model.setForeColour(1);
    button.model.setHoverColour(2);
    button.model.setDownColour(3);
    Appearance look = button.model.appearance();
    EXPECT_EQ(look.captionColour, 1u);
    EXPECT_EQ(look.edgeKind, edges::kRaisedOuter);
    EXPECT_FALSE(look.captionPushed);
    button.model.pointerMoved(kCentre);
    EXPECT_EQ(button.model.appearance().captionColour, 2u);
    button.model.buttonPressed(MouseButton::Left, kCentre);
    look = button.model.appearance();
    EXPECT_EQ(look.captionColour, 3u);
    EXPECT_EQ(look.edgeKind, edges::kSunkenOuter);
    EXPECT_TRUE(look.captionPushed);

    // Focus marks, and none while held down.
    button.model.focusGained();
    // The focus arrives while the button is down, so no mark may show; the release below lets the
    // line of the style in force appear.
    EXPECT_EQ(button.model.appearance().focusMarks, FocusMarks{});
    button.model.buttonReleased(MouseButton::Left);
    EXPECT_EQ(button.model.appearance().focusMarks, (FocusMarks{.line = true}));
    button.model.setFocusDraw(1);
    EXPECT_EQ(button.model.appearance().focusMarks,
              (FocusMarks{.dottedRect = true, .rectOfStyle = true}));

    // A pointer-over edge shows only while the pointer is over the button.
    button.model.setEdgeOnHover(true);
    // The release also ended the pointer-over state, so the edge stays hidden until the next move.
    // With a hover edge the button is no tab stop either.
    EXPECT_FALSE(button.model.appearance().edgeShown);
    EXPECT_FALSE(button.model.tabStop());
    button.model.pointerMoved(kCentre);
    EXPECT_TRUE(button.model.appearance().edgeShown);
    button.model.setEnabled(false);
    EXPECT_TRUE(button.model.appearance().embossed);
}

TEST(SoftButtonModel, NewControlTakesItsSizeOnce)
{
    Model model(u"tlNew");
    model.startAsNew();
    // The first size reported after startAsNew is answered by a request for 69 by 23. The same
    // report a second time is accepted, so a front end that keeps its own size is not asked again.
    model.resized(100, 30);
    EXPECT_EQ(words(model.takeEffects()), Words{"Resize 69x23"});
    model.resized(100, 30);
    EXPECT_EQ(words(model.takeEffects()), Words{});
    model.setStyleForList(true);
    EXPECT_EQ(words(model.takeEffects()),
              (Words{"SFL", "DEM", "FoD", "DEB", "Repaint", "Resize 15x15", "Caption", "C"}));
}

TEST(SoftButtonModel, PointerShapeBeyondSixteenBitsIsRefused)
{
    Button button;
    EXPECT_TRUE(button.model.setStoredNumber(Property::MousePointer, 99));
    // 40000 is above 32767, the largest signed 16-bit value, and 256 is above 255. A refused value
    // returns false, leaves the 99 in place and causes no effect, so only the accepted call gives
    // Pointer and MP.
    EXPECT_FALSE(button.model.setStoredNumber(Property::MousePointer, 40000));
    EXPECT_FALSE(button.model.setStoredNumber(Property::HelpTools, 256));
    EXPECT_EQ(button.model.mousePointer(), 99);
    EXPECT_EQ(button.effects(), (Words{"Pointer", "MP"}));
}
