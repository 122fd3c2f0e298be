// When a soft button shows that keys go to it: its stored focus style, and
// the dotted rectangle whatever the style once the keyboard moves the focus
// in the window.

#include "softbutton/focus_marks.h"
#include "softbutton/soft_button_model.h"

#include <gtest/gtest.h>

namespace focus_marks_test
{
namespace
{

using soft_button::FocusCause;
using soft_button::FocusMarks;

TEST(FocusMarks, TheStoredStyleAndTheRectangleOnceTheKeyboardIsUsed)
{
    struct Case {
        std::int32_t focusDraw;
        bool keyboardCues;
        FocusMarks marks;
    };
    const Case cases[] = {
        // Only the pointer used: the stored style alone.
        {0, false, {.line = true, .dottedRect = false}},
        {1, false, {.line = false, .dottedRect = true, .rectOfStyle = true}},
        {2, false, {}},
        {3, false, {}},
        // The keyboard moved the focus: the rectangle always, the line beside it.
        {0, true, {.line = true, .dottedRect = true}},
        {1, true, {.line = false, .dottedRect = true, .rectOfStyle = true}},
        {2, true, {.line = false, .dottedRect = true}},
        {3, true, {.line = false, .dottedRect = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soft_button::focusMarks(c.focusDraw, c.keyboardCues), c.marks)
            << c.focusDraw << " " << c.keyboardCues;
    EXPECT_TRUE(soft_button::showsKeyboardCues(FocusCause::Keyboard));
    EXPECT_FALSE(soft_button::showsKeyboardCues(FocusCause::Pointer));
    EXPECT_FALSE(soft_button::showsKeyboardCues(FocusCause::Program));
}

// The keyboard's rectangle lies on the inner area, 3 pixels in, where the
// caption's line fits inside that, else 1 pixel in; style 1's always 3.
TEST(FocusMarks, TheRectangleLeavesTheCaptionWhole)
{
    struct Case {
        const char* what;
        std::int32_t focusDraw;
        int width, height, captionWidth, captionHeight;
        int inset;
    };
    const Case cases[] = {
        {"START", 0, 69, 23, 40, 13, 3},
        {"an add button", 0, 19, 21, 8, 13, 3},
        {"a caption just as high as the inner area", 2, 19, 19, 8, 13, 3},
        {"a \"...\" button", 2, 15, 15, 9, 13, 1},
        {"a caption wider than the inner area", 3, 30, 23, 25, 13, 1},
        {"style 1 keeps its own place", 1, 15, 15, 9, 13, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soft_button::focusRectInset(soft_button::focusMarks(c.focusDraw, true), c.width,
                                              c.height, c.captionWidth, c.captionHeight),
                  c.inset)
            << c.what;
}

// The button shows the marks only while focused and not held down, and
// repaints when the window's cues change under its focus.
TEST(FocusMarks, AButtonShowsThemWhileFocusedAndNotHeld)
{
    soft_button::Model model(u"tlH");
    model.setFocusDraw(2); // a "..." button's style
    model.resized(15, 15);
    model.shown();
    model.setKeyboardCues(true);
    EXPECT_EQ(model.appearance().focusMarks, FocusMarks{}) << "not focused";
    model.takeEffects();
    model.focusGained();
    EXPECT_TRUE(model.appearance().focusMarks.dottedRect);
    model.spacePressed();
    EXPECT_EQ(model.appearance().focusMarks, FocusMarks{}) << "held down";
    model.spaceReleased(false);
    EXPECT_TRUE(model.appearance().focusMarks.dottedRect);

    model.takeEffects();
    model.setKeyboardCues(false);
    EXPECT_EQ(model.appearance().focusMarks, FocusMarks{});
    const soft_button::Effects effects = model.takeEffects();
    ASSERT_EQ(effects.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<soft_button::RepaintNeeded>(effects[0]));
    model.setKeyboardCues(false);
    EXPECT_TRUE(model.takeEffects().empty()) << "no change, no repaint";
}

} // namespace
} // namespace focus_marks_test
