#include "window/qt/stored_instances.h"

#include "softbutton/qt/colours.h"
#include "softbutton/qt/hand_pointer.h"
#include "softbutton/qt/pointer_shapes.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/control_table.h"
#include "window/qt/window_colours.h"

namespace
{

using namespace window_colours;

// The font all the window's soft buttons have, and the character set
// (Central European) a save keeps with it.
QFont softButtonFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}
constexpr quint8 kSoftButtonCharSet = 238;

enum class Link { None, Mail, Web };

// The look of the window's soft buttons, one row per group of buttons.
struct SoftButtonLook {
    ControlId id;
    qint32 focusDraw;
    bool edgeOnHover;
    qint32 edgeBorder;
    bool styleForList;
    qint32 shellMode; // 0 none, 1 web, 2 mail
    Link target;      // what shellFile holds
    quint32 foreColour;
    quint32 hoverColour;
    quint32 downColour;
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
    const SoftButtonLook* look = findLook(row);
    if (!look)
        return;
    // The order of a load: the shell mode sets the caption and drops the
    // shell values it does not use, the list style sets its own caption.
    button.setFocusDraw(look->focusDraw);
    button.setFocusColor(kFocus);
    button.setShellParameters(QString());
    button.setShellFile(targetOf(look->target));
    button.setShellMode(look->shellMode);
    button.setEdgeOnHover(look->edgeOnHover);
    button.setEdgeBorder(look->edgeBorder);
    button.setEnabled(row.enabled);
    button.setBackColor(colours::system(colours::kButtonFace));
    button.setForeColor(look->foreColour);
    button.setHoverColor(look->hoverColour);
    button.setDownColor(look->downColour);
    button.setFont(softButtonFont(), kSoftButtonCharSet);
    button.setCaption(QString::fromUtf8(row.caption));
    button.setMousePointer(pointers::kCustom);
    button.setMouseIcon(hand_pointer::load(), hand_pointer::kHotSpot);
    button.setTrueFalse(false);
    button.setStyleForList(look->styleForList);
    button.setHelpTools(0);
}

MapPropertyStore storedSoftButtonInstance(const ControlRow& row)
{
    if (!findLook(row))
        return {};
    SoftButton button(QString::fromLatin1(row.name));
    applyStoredLook(button, row);
    MapPropertyStore saved;
    button.save(saved);
    QVariantMap values;
    for (auto it = saved.values().cbegin(); it != saved.values().cend(); ++it)
        values.insert(it.key().toLower(), it.value());
    return MapPropertyStore(values);
}
