#pragma once

#include "softbutton/focus_marks.h"
#include "softbutton/stored_properties.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The soft button without a window system: its properties with their
// rules, and the input state machine that decides hovering, pressing and
// what a click is. A front end feeds it the platform's pointer, key and
// focus events, paints what appearance() says, and carries out the effects
// it collects, in their order.
namespace soft_button
{

using Text = std::u16string;

// The pointer shapes of MousePointer: 0 the default pointer, 99 the
// control's own picture (the hand), other values the platform's standard
// shapes.
inline constexpr std::int16_t kCustomPointer = 99;

struct Point {
    double x = 0;
    double y = 0;
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };

// What the front end does after a change, in the order the model met it.
struct PropertyChanged {
    Property property; // say so under its stored key
};
enum class Area : std::uint8_t { Whole, Inner };
struct RepaintNeeded {
    Area area; // Inner: the caption's area, inside the edge
};
struct HoverChanged {
    bool inside;
};
struct Clicked {
};
// Hand a target to the desktop.
struct OpenAddress {
    Text address; // with its scheme
};
struct OpenFile {
    Text file;
    Text parameters;
};
struct EnabledChanged {
    bool enabled;
};
struct CaptionChanged {
}; // a new name and access key for the platform
struct PointerChanged {
}; // show mousePointer() (and the front end's picture)
struct ResizeNeeded {
    int width;
    int height;
};
using Effect = std::variant<PropertyChanged, RepaintNeeded, HoverChanged, Clicked, OpenAddress,
                            OpenFile, EnabledChanged, CaptionChanged, PointerChanged, ResizeNeeded>;
using Effects = std::vector<Effect>;

// How the control looks now.
struct Appearance {
    std::uint32_t backColour;
    std::uint32_t captionColour;
    bool embossed;         // disabled: the caption raised out of the face
    bool captionPushed;    // held down: the caption one pixel right and down
    FocusMarks focusMarks; // none while unfocused or held down
    std::uint32_t focusColour;
    bool edgeShown;
    std::uint32_t edgeKind;  // edges::k... kinds
    std::uint32_t edgeFlags; // edges::k... sides and look
};

class Model
{
public:
    explicit Model(Text displayName);

    // The effects collected since the last call.
    Effects takeEffects();

    // A new control: the first size it is given becomes its own size.
    void startAsNew();

    std::int32_t focusDraw() const { return m_focusDraw; }
    void setFocusDraw(std::int32_t v);
    std::uint32_t focusColour() const { return m_focusColour; }
    void setFocusColour(std::uint32_t v);
    const Text& shellParameters() const { return m_shellParameters; }
    void setShellParameters(Text v);
    const Text& shellFile() const { return m_shellFile; }
    void setShellFile(Text v);
    std::int32_t shellMode() const { return m_shellMode; }
    void setShellMode(std::int32_t v);
    std::int32_t edgeBorder() const { return m_edgeBorder; }
    void setEdgeBorder(std::int32_t v);
    bool edgeOnHover() const { return m_edgeOnHover; }
    void setEdgeOnHover(bool v);
    // The control's own setting, not the host's.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    std::uint32_t backColour() const { return m_backColour; }
    void setBackColour(std::uint32_t v);
    std::uint32_t foreColour() const { return m_foreColour; }
    void setForeColour(std::uint32_t v);
    std::uint32_t hoverColour() const { return m_hoverColour; }
    void setHoverColour(std::uint32_t v);
    std::uint32_t downColour() const { return m_downColour; }
    void setDownColour(std::uint32_t v);
    const Text& caption() const { return m_caption; }
    void setCaption(Text v);
    std::int16_t mousePointer() const { return m_mousePointer; }
    bool setMousePointer(std::int32_t v); // false: out of the 16-bit range, refused
    bool trueFalse() const { return m_trueFalse; }
    void setTrueFalse(bool v);
    bool styleForList() const { return m_styleForList; }
    void setStyleForList(bool v);
    std::uint8_t helpTools() const { return m_helpTools; }
    void setHelpTools(std::uint8_t v);
    // The front end changed the font or the pointer picture it keeps.
    void fontChanged();
    void mouseIconChanged();

    // Writes a property of the number kinds or a text by its table row
    // (the number kinds: a flag is 0 or 1, a colour its 32-bit value), as a
    // new control takes its defaults.
    bool setStoredNumber(Property property, std::int64_t v); // false: refused as out of range
    void setStoredText(Property property, Text v);

    const Text& displayName() const { return m_displayName; }
    // The character after the first "&" of the caption; 0 for none.
    char16_t accessKey() const { return m_accessKey; }
    // The caption as it reads: the access key's "&" is no character of it.
    Text readableCaption() const;
    // Web (1) and mail (2) targets make the control a link.
    bool isLink() const { return m_shellMode == 1 || m_shellMode == 2; }
    // Focus style 2 is reached by clicking only, not by the tab key.
    bool tabStop() const { return m_focusDraw != 2; }
    // Held down (left button or Space) and not yet let go.
    bool pressed() const { return m_down; }
    bool hovering() const { return m_hover; }
    Appearance appearance() const;

    // Input. Positions are in the control's own pixels.
    void resized(int width, int height);
    void shown();
    void focusGained();
    void focusLost();
    // The window shows where its focus is, or stops to (focus_marks.h).
    void setKeyboardCues(bool shown);
    bool keyboardCues() const { return m_keyboardCues; }
    void pointerEntered(Point at);
    void pointerLeft();
    void pointerMoved(Point at);
    // The host asks whether the pointer at this place is over the control.
    void pointerChecked(Point at);
    void buttonPressed(MouseButton button, Point at);
    void buttonReleased(MouseButton button);
    void doubleClicked(MouseButton button);
    void spacePressed();
    void spaceReleased(bool autoRepeat);
    // The platform saw the access key (or Enter or Escape) with Alt.
    void accessKeyUsed(char16_t key);
    // What a completed click does: the Click, or a request to the desktop.
    void activate();

private:
    void changed(Property property);
    void repaint(Area area);
    bool inside(Point at) const;
    void track(Point at);
    void press();
    void labels();
    std::uint32_t edgeKind() const;
    std::uint32_t edgeFlags() const;

    Text m_displayName;
    Effects m_effects;

    std::int32_t m_focusDraw = 0;
    std::uint32_t m_focusColour = 0;
    Text m_shellParameters;
    Text m_shellFile;
    std::int32_t m_shellMode = 0;
    std::int32_t m_edgeBorder = 0;
    bool m_edgeOnHover = false;
    bool m_enabled = true;
    std::uint32_t m_backColour = 0;
    std::uint32_t m_foreColour = 0;
    std::uint32_t m_hoverColour = 0;
    std::uint32_t m_downColour = 0;
    Text m_caption;
    char16_t m_accessKey = 0;
    std::int16_t m_mousePointer = 0;
    bool m_trueFalse = false;
    bool m_styleForList = false;
    std::uint8_t m_helpTools = 0;

    int m_width = 0;
    int m_height = 0;
    bool m_firstSize = false;
    bool m_shown = false;
    bool m_focus = false;
    bool m_down = false;
    bool m_hover = false;
    bool m_captured = false; // the pointer was seen inside and has not been seen leaving
    bool m_accessKeyUsed = false;
    bool m_keyboardCues = false;
};

} // namespace soft_button
