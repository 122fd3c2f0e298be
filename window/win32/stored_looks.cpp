#include "window/win32/stored_looks.h"

#include "platform/windows/wide_text.h"
#include "softbutton/colour_values.h"
#include "softbutton/win32/soft_button.h"
#include "window/control_table.h"
#include "window/soft_button_looks.h"
#include "window/window_colours.h"

namespace
{

using namespace window_colours;

// The pointer shape that shows the button's own picture, the hand.
constexpr std::int32_t kCustomPointer = 99;

using Link = SoftButtonLink;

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
    const SoftButtonLook* look = softButtonLook(row);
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
