/*
 * Gives a soft button its look by writing its properties one at a time: the control row supplies
 * the caption and the enabled state, the look found for that row the colours, modes and styles,
 * and the font and pointer are the same for each button. The saved form goes through the same
 * steps: a temporary button takes the look and saves itself, so both forms come from one list of
 * settings.
 */
#include "window/qt/stored_instances.h"

#include "softbutton/qt/colours.h"
#include "softbutton/qt/hand_pointer.h"
#include "softbutton/qt/pointer_shapes.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/control_table.h"
#include "window/qt/window_colours.h"
#include "window/soft_button_looks.h"

namespace
{

using namespace window_colours;

// The font all the window's soft buttons have, and the character set
// (Central European) a save keeps with it.
QFont softButtonFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    // At 96 dots per inch this is 11 pixels: 8.25 * 96 / 72.
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}
constexpr quint8 kSoftButtonCharSet = 238;

using Link = SoftButtonLink;

QString targetOf(Link link)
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

} // namespace

QString makerMailAddress()
{
    return QStringLiteral(PELORIX_MAIL_ADDRESS);
}

QString productWebAddress()
{
    return QStringLiteral(PELORIX_WEB_ADDRESS);
}

void applyStoredLook(SoftButton& button, const ControlRow& row)
{
    const SoftButtonLook* look = softButtonLook(row);
    if (!look)
        return;
    // The order of a load: the shell mode sets the caption and drops the
    // shell values it does not use, the list style sets its own caption.
    button.setFocusDraw(look->focusDraw);
    button.setFocusColor(kFocus);
    button.setShellParameters(QString());
    button.setShellFile(targetOf(look->target));
    // Must follow the two shell values, since it decides which of them stay.
    button.setShellMode(look->shellMode);
    button.setEdgeOnHover(look->edgeOnHover);
    button.setEdgeBorder(look->edgeBorder);
    button.setEnabled(row.enabled);
    button.setBackColor(colours::system(colours::kButtonFace));
    button.setForeColor(look->foreColour);
    button.setHoverColor(look->hoverColour);
    button.setDownColor(look->downColour);
    button.setFont(softButtonFont(), kSoftButtonCharSet);
    // Comes after the shell mode, whose own caption would otherwise replace the row's.
    button.setCaption(QString::fromUtf8(row.caption));
    button.setMousePointer(pointers::kCustom);
    button.setMouseIcon(hand_pointer::load(), hand_pointer::kHotSpot);
    button.setTrueFalse(false);
    button.setStyleForList(look->styleForList);
    button.setHelpTools(0);
}

MapPropertyStore storedSoftButtonInstance(const ControlRow& row)
{
    // Tested here as well because applyStoredLook returns silently for such a row, and the
    // button's defaults would then be saved as if they were a stored look.
    if (!softButtonLook(row))
        return {};
    SoftButton button(QString::fromLatin1(row.name));
    applyStoredLook(button, row);
    MapPropertyStore saved;
    button.save(saved);
    QVariantMap values;
    // A map's keys cannot be changed in place, so the entries go into a new one; keys that differ
    // only in case would become one entry, the later value winning.
    for (auto it = saved.values().cbegin(); it != saved.values().cend(); ++it)
        values.insert(it.key().toLower(), it.value());
    return MapPropertyStore(values);
}
