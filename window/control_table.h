#pragma once

#include <QRect>
#include <QtGlobal>

#include <span>

// The main window's controls as data: kind, name and index, place and size
// in twips, and the state each starts in. The window builds itself from
// this table; nothing else places a control.

enum class ControlKind {
    RunIndicator, // the filled circle shH
    Label,
    TextBox,
    SoftButton,
    CheckBox,
    OptionButton,
    ListBox,
};

// A colour value meaning "the control's default colour".
inline constexpr quint32 kDefaultColour = 0xFFFFFFFFu;

struct ControlRow {
    ControlKind kind;
    const char* name;             // control (array) name: "tlH", "tlKonec", ...
    int index;                    // index in its array, -1 for a single control
    int left, top, width, height; // twips, from the client area's top left
    const char* caption;          // initial caption, UTF-8 ("" for none)
    bool enabled;
    bool visible;
    bool selected;      // option button: selected at creation
    quint32 backColour; // 0x00BBGGRR, or kDefaultColour
};

// 15 twips make one pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(double twips)
{
    return int(twips / kTwipsPerPixel + (twips < 0 ? -0.5 : 0.5));
}
QRect twipsToPixels(const ControlRow& row);

// Every control of the window, in creation (and so tab) order.
std::span<const ControlRow> controlTable();
// The row of name/index; nullptr when the table has none.
const ControlRow* findControlRow(const char* name, int index);

// The window's design client size in twips (its frame excluded).
inline constexpr int kDesignClientWidth = 11910;
inline constexpr int kDesignClientHeight = 2355;
