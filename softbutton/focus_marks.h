#pragma once

#include <cstdint>

// When and how the window's controls show that keys go to them. As the
// platforms' own controls do, a window hides its focus marks while only
// the pointer has been used in it and shows them from the first time the
// keyboard moves the focus (its keyboard cues); a soft button's stored
// focus style adds its own mark beside that.
namespace soft_button
{

// How the focus reached a control.
enum class FocusCause : std::uint8_t {
    Keyboard, // Tab, Shift+Tab, an arrow key among switches, an access key
    Pointer,  // a click
    Program,  // the window's own: when it opens, or is active again
};

// Whether a focus that came so shows the window's keyboard cues from then
// on. Nothing hides them again: a click after the keyboard keeps them.
constexpr bool showsKeyboardCues(FocusCause cause)
{
    return cause == FocusCause::Keyboard;
}

// The marks of a focused button that is not held down.
struct FocusMarks {
    bool line = false;        // a line of the focus colour along the right and bottom
    bool dottedRect = false;  // an inverted dotted rectangle inside the edge
    bool rectOfStyle = false; // the rectangle is style 1's own
    bool operator==(const FocusMarks&) const = default;
};

// The stored style 0 gives the line, 1 the rectangle, any other no mark.
// While the keyboard cues show, the rectangle shows whatever the style:
// the line of style 0 is too faint to find, styles 2 and up show nothing,
// and a keyboard user must see which button Space and Enter reach (the
// window reaches its "..." buttons, of style 2, by Tab too).
constexpr FocusMarks focusMarks(std::int32_t focusDraw, bool keyboardCues)
{
    constexpr std::int32_t kLineStyle = 0;
    constexpr std::int32_t kRectStyle = 1;
    return {.line = focusDraw == kLineStyle,
            .dottedRect = focusDraw == kRectStyle || keyboardCues,
            .rectOfStyle = focusDraw == kRectStyle};
}

// How many pixels inside the control's sides its dotted rectangle lies.
// Style 1 has its own on the inner area, 3 pixels in; the keyboard's lies
// there too where the caption's line fits inside it, and else 1 pixel in,
// so that it does not run through the caption: the "..." buttons, 15
// pixels square, have their dots on the inner area's bottom line.
constexpr int focusRectInset(const FocusMarks& marks, int width, int height, int captionWidth,
                             int captionHeight)
{
    constexpr int kInnerArea = 3;
    constexpr int kInsideTheEdge = 1;
    const bool fits =
        captionWidth <= width - 2 * kInnerArea && captionHeight <= height - 2 * kInnerArea;
    return marks.rectOfStyle || fits ? kInnerArea : kInsideTheEdge;
}

// A list box shows its focus frame on the same cues, round its current
// row; while it has no rows, where its first row would stand, as the
// system's list boxes do, so that an empty list shows the focus too.
constexpr bool framesFirstRowPlace(bool focused, bool keyboardCues, bool empty)
{
    return focused && keyboardCues && empty;
}

} // namespace soft_button
