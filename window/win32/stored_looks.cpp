#include "window/win32/stored_looks.h"

#include "platform/windows/wide_text.h"
#include "softbutton/colour_values.h"
#include "softbutton/win32/soft_button.h"
#include "window/control_table.h"
#include "window/win32/window_colours.h"

namespace
{

using namespace window_colours;

// The pointer shape that shows the button's own picture, the hand.
constexpr std::int32_t kCustomPointer = 99;

enum class Link { None, Mail, Web };

// The look of the window's soft buttons, one row per group of buttons.
struct SoftButtonLook {
    ControlId id;
    std::int32_t focusDraw;
    bool edgeOnHover;
    std::int32_t edgeBorder;
    bool styleForList;
    std::int32_t shellMode; // 0 none, 1 web, 2 mail
    Link target;            // what the shell file holds
    std::uint32_t foreColour;
    std::uint32_t hoverColour;
    std::uint32_t downColour;
};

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

const SoftButtonLook* findLook(const ControlRow& row)
{
    if (row.kind != ControlKind::SoftButton)
        return nullptr;
    for (const SoftButtonLook& look : kLooks) {
        if (look.id == row.id)
            return &look;
    }
    return nullptr;
}

std::u16string targetOf(Link link)
{
    switch (link) {
    case Link::Mail:
        return makerMailAddress();
    case Link::Web:
        return productWebAddress();
    case Link::None:
        break;
    }
    return {};
}

// A UTF-8 text as the soft buttons take it.
std::u16string u16Of(const char* text)
{
    const std::wstring wide = platform::wideOf(text);
    return std::u16string(wide.begin(), wide.end());
}

} // namespace

std::u16string makerMailAddress()
{
    return u16Of(PELORIX_MAIL_ADDRESS);
}

std::u16string productWebAddress()
{
    return u16Of(PELORIX_WEB_ADDRESS);
}

void applyStoredLook(SoftButton& button, const ControlRow& row)
{
    const SoftButtonLook* look = findLook(row);
    if (!look)
        return;
    // The order of a load: the shell mode sets the caption and drops the
    // shell values it does not use, the list style sets its own caption.
    button.setFocusDraw(look->focusDraw);
    button.setFocusColour(kFocus);
    button.setShellFile(targetOf(look->target));
    button.setShellMode(look->shellMode);
    button.setEdgeOnHover(look->edgeOnHover);
    button.setEdgeBorder(look->edgeBorder);
    button.setEnabled(row.enabled);
    button.setBackColour(colours::system(colours::kButtonFace));
    button.setForeColour(look->foreColour);
    button.setHoverColour(look->hoverColour);
    button.setDownColour(look->downColour);
    button.setCaption(u16Of(row.caption));
    button.setMousePointer(kCustomPointer);
    button.setStyleForList(look->styleForList);
}
