#pragma once

#include "softbutton/colour_values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The nineteen properties of a soft button as a host would store them: one
// table that a new control's defaults and the change notice go by.
namespace soft_button
{

// In the order a load applies them and a save writes them: the order
// matters, as some writes change others (the shell mode sets the caption,
// the pointer-over edge the focus style).
enum class Property : std::uint8_t {
    FocusDraw,
    FocusColour,
    ShellParameters,
    ShellFile,
    ShellMode,
    EdgeOnHover,
    EdgeBorder,
    Enabled,
    BackColour,
    ForeColour,
    HoverColour,
    DownColour,
    Font,
    Caption,
    MousePointer,
    MouseIcon,
    TrueFalse,
    StyleForList,
    HelpTools,
};

// What a stored value is, which decides how it converts.
enum class ValueKind : std::uint8_t {
    Number,       // a signed 32-bit number
    Colour,       // a colour value, stored as a signed 32-bit number
    Text,         // the caption's default is the control's display name, the others' empty
    Flag,         // true or false
    Byte,         // 0 to 255
    PointerShape, // a signed 16-bit number, stored as a 32-bit one
    Font,         // the front end's font; the default is the host's font
    Picture,      // the front end's pointer picture; the default is none
};

struct StoredProperty {
    Property property;
    std::string_view key; // matched without regard to letter case
    ValueKind kind;
    std::int64_t defaultValue; // of the number kinds (a flag: 0 or 1)
};

inline constexpr std::uint32_t kDefaultFocusColour = colours::kDefaultFocus;
inline constexpr std::uint32_t kDefaultHoverColour = colours::kDefaultHover;
inline constexpr std::uint32_t kDefaultDownColour = colours::kDefaultDown;
// The host's ambient colours: the system button face and button text.
inline constexpr std::uint32_t kAmbientBackColour = colours::system(colours::kButtonFace);
inline constexpr std::uint32_t kAmbientForeColour = colours::system(colours::kButtonText);

// clang-format off
inline constexpr std::array<StoredProperty, 19> kStoredProperties{{
    {Property::FocusDraw,       "FoD", ValueKind::Number,       0},
    {Property::FocusColour,     "FoC", ValueKind::Colour,       kDefaultFocusColour},
    {Property::ShellParameters, "SEP", ValueKind::Text,         0},
    {Property::ShellFile,       "SEF", ValueKind::Text,         0},
    {Property::ShellMode,       "SEM", ValueKind::Number,       0},
    {Property::EdgeOnHover,     "DEM", ValueKind::Flag,         0},
    {Property::EdgeBorder,      "DEB", ValueKind::Number,       0},
    {Property::Enabled,         "E",   ValueKind::Flag,         1},
    {Property::BackColour,      "BC",  ValueKind::Colour,       kAmbientBackColour},
    {Property::ForeColour,      "FC",  ValueKind::Colour,       kAmbientForeColour},
    {Property::HoverColour,     "MC",  ValueKind::Colour,       kDefaultHoverColour},
    {Property::DownColour,      "DC",  ValueKind::Colour,       kDefaultDownColour},
    {Property::Font,            "F",   ValueKind::Font,         0},
    {Property::Caption,         "C",   ValueKind::Text,         0},
    {Property::MousePointer,    "MP",  ValueKind::PointerShape, 0},
    {Property::MouseIcon,       "MI",  ValueKind::Picture,      0},
    {Property::TrueFalse,       "TF",  ValueKind::Flag,         0},
    {Property::StyleForList,    "SFL", ValueKind::Flag,         0},
    {Property::HelpTools,       "HT",  ValueKind::Byte,         0},
}};
// clang-format on

constexpr bool tableFollowsTheProperties()
{
    for (std::size_t i = 0; i < kStoredProperties.size(); ++i) {
        if (std::size_t(kStoredProperties[i].property) != i)
            return false;
    }
    return true;
}
static_assert(tableFollowsTheProperties(), "one row per property, in the enum's order");

constexpr const StoredProperty& storedProperty(Property property)
{
    return kStoredProperties[std::size_t(property)];
}

} // namespace soft_button
