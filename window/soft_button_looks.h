#pragma once

#include "softbutton/stored_properties.h"
#include "window/control_table.h"

#include <cstdint>
#include <string>

// The look of the window's soft buttons as the window stores them, one row
// per button, and the order in which a button takes it: property by
// property in the order a load applies them. The caption and the enabled
// state come from the control table.

// What a link button's shell file holds.
enum class SoftButtonLink { None, Mail, Web };

struct SoftButtonLook {
    ControlId id;
    std::int32_t focusDraw;
    bool edgeOnHover;
    std::int32_t edgeBorder;
    bool styleForList;
    std::int32_t shellMode; // 0 none, 1 web, 2 mail
    SoftButtonLink target;
    std::uint32_t foreColour;
    std::uint32_t hoverColour;
    std::uint32_t downColour;
};

// The look of the soft button that row describes; null for a row that is
// no soft button.
const SoftButtonLook* softButtonLook(const ControlRow& row);

// The target of a link, UTF-8, as set at configure time: the maker's mail
// address or the product's web address without its scheme; "" for None.
std::string linkAddress(SoftButtonLink link);

// A front end's soft button as its stored look reaches it: each property
// by its row of the stored property table (softbutton/stored_properties.h),
// carried out at once as the button's own setter of it does.
class SoftButtonLookSetters
{
public:
    virtual ~SoftButtonLookSetters() = default;
    // A property of the number kinds: a flag 0 or 1, a colour its value.
    virtual void setNumber(soft_button::Property property, std::int64_t v) = 0;
    // A text property, UTF-8.
    virtual void setText(soft_button::Property property, const std::string& v) = 0;
    // Font: the font all the window's soft buttons have.
    virtual void setWindowFont() = 0;
    // MouseIcon: the picture of the custom pointer shape, the hand.
    virtual void setHandPointer() = 0;
};

// Gives button the stored look of the soft button that row describes, in
// the order of the stored property table, which is the order of a load:
// the shell mode sets the caption and drops the shell values it does not
// use, the pointer-over edge sets the focus style, the list style sets its
// own caption and size. Nothing for a row that is no soft button. The
// values a new button has already (no shell parameters, TrueFalse false,
// HelpTools 0) are not set again.
void applyStoredLook(SoftButtonLookSetters& button, const ControlRow& row);
