#include "window/soft_button_looks.h"

#include "softbutton/soft_button_model.h"
#include "window/window_colours.h"

namespace
{

using namespace window_colours;
using Link = SoftButtonLink;

// clang-format off
constexpr SoftButtonLook kLooks[] = {
    // id                           focus hover  border   list  shell  target     fore         move   down
    {ControlId::SourceBrowse,       2,    true,  0,       true,  0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::DestinationBrowse,  2,    true,  0,       true,  0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::BackupBrowse,       2,    true,  0,       true,  0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::AddDestination,     0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::RemoveDestination,  0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::AddExtension,       0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::RemoveExtension,    0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::StartStop,          0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::Close,              0,    false, 0,       false, 0,    Link::None, kButtonText, kBlue, kGreen},
    {ControlId::MailLink,           2,    false, 3,       false, 2,    Link::Mail, kBlack,      kTeal, kRed},
    {ControlId::WebLink,            2,    false, 3,       false, 1,    Link::Web,  kBlack,      kTeal, kRed},
};
// clang-format on

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole program and the
// caller must not free it.
const SoftButtonLook* softButtonLook(const ControlRow& row)
{
    if (row.kind != ControlKind::SoftButton)
        return nullptr;
    // Matching is by id, so the order of the table is free. A soft button without an entry falls
    // through to null, which callers must expect.
    for (const SoftButtonLook& look : kLooks) {
        if (look.id == row.id)
            return &look;
    }
    return nullptr;
}

std::string linkAddress(SoftButtonLink link)
{
    switch (link) {
    case Link::Mail:
        return PELORIX_MAIL_ADDRESS;
    case Link::Web:
        return PELORIX_WEB_ADDRESS;
    case Link::None:
        break;
    }
    return {};
}

void applyStoredLook(SoftButtonLookSetters& button, const ControlRow& row)
{
    using soft_button::Property;
    const SoftButtonLook* look = softButtonLook(row);
    if (!look)
        return;
    button.setNumber(Property::FocusDraw, look->focusDraw);
    button.setNumber(Property::FocusColour, kFocus);
    button.setText(Property::ShellFile, linkAddress(look->target));
    button.setNumber(Property::ShellMode, look->shellMode);
    button.setNumber(Property::EdgeOnHover, look->edgeOnHover);
    button.setNumber(Property::EdgeBorder, look->edgeBorder);
    button.setNumber(Property::Enabled, row.enabled);
    button.setNumber(Property::BackColour, colours::system(colours::kButtonFace));
    button.setNumber(Property::ForeColour, look->foreColour);
    button.setNumber(Property::HoverColour, look->hoverColour);
    button.setNumber(Property::DownColour, look->downColour);
    button.setWindowFont();
    button.setText(Property::Caption, row.caption);
    button.setNumber(Property::MousePointer, soft_button::kCustomPointer);
    button.setHandPointer();
    button.setNumber(Property::StyleForList, look->styleForList);
}
