#pragma once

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

// A front end's soft button as its stored look reaches it: the button's
// own setters, each carried out at once (softbutton/soft_button_model.h
// says what each does). Texts are UTF-8.
class SoftButtonLookSetters
{
public:
    virtual ~SoftButtonLookSetters() = default;
    virtual void setFocusDraw(std::int32_t v) = 0;
    virtual void setFocusColour(std::uint32_t v) = 0;
    virtual void setShellFile(const std::string& v) = 0;
    virtual void setShellMode(std::int32_t v) = 0;
    virtual void setEdgeOnHover(bool v) = 0;
    virtual void setEdgeBorder(std::int32_t v) = 0;
    virtual void setEnabled(bool v) = 0;
    virtual void setBackColour(std::uint32_t v) = 0;
    virtual void setForeColour(std::uint32_t v) = 0;
    virtual void setHoverColour(std::uint32_t v) = 0;
    virtual void setDownColour(std::uint32_t v) = 0;
    // The font all the window's soft buttons have.
    virtual void setWindowFont() = 0;
    virtual void setCaption(const std::string& v) = 0;
    virtual void setMousePointer(std::int32_t v) = 0;
    // The picture of the custom pointer shape: the hand.
    virtual void setHandPointer() = 0;
    virtual void setStyleForList(bool v) = 0;
};

// Gives button the stored look of the soft button that row describes, in
// the order of a load: the shell mode sets the caption and drops the shell
// values it does not use, the pointer-over edge sets the focus style, the
// list style sets its own caption and size. Nothing for a row that is no
// soft button. The values a new button has already (no shell parameters,
// TrueFalse false, HelpTools 0) are not set again.
void applyStoredLook(SoftButtonLookSetters& button, const ControlRow& row);
