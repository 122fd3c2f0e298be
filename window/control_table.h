#pragma once

#include "window/texts.h"

#include <cstdint>
#include <span>

// The main window's controls as data: kind, place and size in twips, and
// the state each starts in. The window builds itself from this table;
// nothing else places a control.

enum class ControlKind {
    RunIndicator, // the filled circle
    Label,
    TextBox,
    SoftButton,
    CheckBox,
    OptionButton,
    ListBox,
};

// Every control of the window, in creation order (window/tab_order.h
// derives the tab order from their places).
enum class ControlId {
    RunIndicator,
    // Source row.
    SourceLabel,
    SourceBox,
    SourceBrowse,
    BackupSwitch,
    // Language switches; NoLanguageSwitch stands for "none chosen".
    CzechSwitch,
    EnglishSwitch,
    SpanishSwitch,
    NoLanguageSwitch,
    // Backup row.
    BackupLabel,
    BackupBox,
    BackupBrowse,
    // Destination row with the extension box.
    DestinationLabel,
    DestinationBox,
    DestinationBrowse,
    AddDestination,
    RemoveDestination,
    ExtensionLabel,
    ExtensionBox,
    AddExtension,
    RemoveExtension,
    // The two lists, the run buttons and the links.
    DestinationList,
    ExtensionList,
    StartStop,
    Close,
    MailLink,
    WebLink,
};

// A colour value meaning "the control's default colour".
inline constexpr std::uint32_t kDefaultColour = 0xFFFFFFFFu;

struct ControlRow {
    ControlId id;
    ControlKind kind;
    const char* name;             // object name of the control
    int left, top, width, height; // twips, from the client area's top left
    const char* caption;          // initial caption, UTF-8 ("" for none)
    bool enabled;
    bool visible;
    bool selected;            // option button: selected at creation
    std::uint32_t backColour; // 0x00BBGGRR, or kDefaultColour
    Language language;        // a language switch: the language it chooses; None for others
};

// 15 twips make one pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(double twips)
{
    return int(twips / kTwipsPerPixel + (twips < 0 ? -0.5 : 0.5));
}

// Every control of the window, in ControlId order.
std::span<const ControlRow> controlTable();
// The row of a control.
const ControlRow& controlRow(ControlId id);
// The language switch that chooses language: NoLanguageSwitch for None or
// a number that is no language.
ControlId languageSwitchOf(Language language);

// The window's design client size in twips (its frame excluded).
inline constexpr int kDesignClientWidth = 11910;
inline constexpr int kDesignClientHeight = 2355;
