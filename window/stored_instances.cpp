/*
 * Builds the property set of a soft button as its store would hold it, from a control row and a
 * constant table of looks. storedSoftButtonInstance finds the look by id, turns its link kind into
 * an address, adds the values common to the buttons and wraps the map in a MapPropertyStore. The
 * caption and the enabled state come from the row, not from the table.
 */
#include "window/stored_instances.h"

#include "window/control_table.h"

#include <QByteArray>
#include <QFile>

namespace
{

// Colour values as the property store keeps them: 32-bit signed numbers,
// 0x00BBGGRR or 0x800000nn for a system colour.
constexpr qint32 colour(quint32 value)
{
    // Keeps the bit pattern and lets the sign change: 0x8000000F becomes -2147483633.
    return qint32(value);
}
// Red lands in the lowest byte, so rgb(0, 0, 255) gives 0xFF0000, or 16711680, and rgb(255, 0, 0)
// gives 255. Each part must lie between 0 and 255, or its bits spill into the next colour.
constexpr qint32 rgb(int red, int green, int blue)
{
    return qint32(quint32(red) | quint32(green) << 8 | quint32(blue) << 16);
}
constexpr qint32 kSystemButtonFace = colour(0x8000000Fu);
constexpr qint32 kSystemButtonText = colour(0x80000012u);
constexpr qint32 kFocusGreen = rgb(192, 255, 192);
constexpr qint32 kCustomPointer = 99;

enum class Link { None, Mail, Web };

// The look of the window's soft buttons, one row per group of buttons.
struct SoftButtonLook {
    // Only finds the row; it is not among the values stored.
    ControlId id;
    qint32 focusDraw;
    bool edgeOnHover;
    qint32 edgeBorder;
    bool styleForList;
    qint32 shellMode; // 0 none, 1 web, 2 mail
    Link target;      // what shellFile holds
    qint32 foreColour;
    qint32 hoverColour;
    qint32 downColour;
};

constexpr qint32 kBlue = rgb(0, 0, 255);
constexpr qint32 kGreen = rgb(0, 255, 0);
constexpr qint32 kBlack = rgb(0, 0, 0);
constexpr qint32 kTeal = rgb(0, 192, 192);
constexpr qint32 kRed = rgb(255, 0, 0);

// clang-format off
constexpr SoftButtonLook kLooks[] = {
    // id                           focus hover  border   list  shell  target     fore               move   down
    {ControlId::SourceBrowse,       2,    true,  0,       true,  0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::DestinationBrowse,  2,    true,  0,       true,  0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::BackupBrowse,       2,    true,  0,       true,  0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::AddDestination,     0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::RemoveDestination,  0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::AddExtension,       0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::RemoveExtension,    0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::StartStop,          0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::Close,              0,    false, 0,       false, 0,    Link::None, kSystemButtonText, kBlue, kGreen},
    {ControlId::MailLink,           2,    false, 3,       false, 2,    Link::Mail, kBlack,            kTeal, kRed},
    {ControlId::WebLink,            2,    false, 3,       false, 1,    Link::Web,  kBlack,            kTeal, kRed},
};
// clang-format on

const SoftButtonLook* findLook(const ControlRow& row)
{
    for (const SoftButtonLook& look : kLooks) {
        if (look.id == row.id)
            return &look;
    }
    return nullptr;
}

// A button without a link gets a null string, which is still stored under its key.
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

// The custom pointer's PNG bytes; empty (no picture) if the resource is
// missing, which the window's tests catch.
QByteArray handPointerPng()
{
    // The resource is opened and read anew for each button built; nothing is cached.
    QFile file(QString::fromLatin1(kHandPointerResource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QString makerMailAddress()
{
    // QStringLiteral builds its data at compile time, so the macro has to expand to a string
    // literal. The same holds for the web address below.
    return QStringLiteral(PELORIX_MAIL_ADDRESS);
}

QString productWebAddress()
{
    return QStringLiteral(PELORIX_WEB_ADDRESS);
}

MapPropertyStore storedSoftButtonInstance(const ControlRow& row)
{
    // The kind is tested before the table is searched. A row of another kind and a soft button
    // without a look both end in a default-built store.
    const SoftButtonLook* look = row.kind == ControlKind::SoftButton ? findLook(row) : nullptr;
    if (!look)
        return {};
    QVariantMap values;
    // The keys are the names under which a reader looks the values up, so a changed key loses its
    // value without any compile error. The map sorts by key, so the order of these inserts does
    // not matter.
    values.insert(QStringLiteral("fod"), look->focusDraw);
    values.insert(QStringLiteral("foc"), kFocusGreen);
    values.insert(QStringLiteral("sep"), QString());
    values.insert(QStringLiteral("sef"), targetOf(look->target));
    values.insert(QStringLiteral("sem"), look->shellMode);
    values.insert(QStringLiteral("dem"), look->edgeOnHover);
    values.insert(QStringLiteral("deb"), look->edgeBorder);
    values.insert(QStringLiteral("e"), row.enabled);
    values.insert(QStringLiteral("bc"), kSystemButtonFace);
    values.insert(QStringLiteral("fc"), look->foreColour);
    values.insert(QStringLiteral("mc"), look->hoverColour);
    values.insert(QStringLiteral("dc"), look->downColour);
    values.insert(QStringLiteral("f"), QString::fromLatin1(kSoftButtonFont));
    // Decoded as UTF-8, unlike the font, so that a caption with accented letters survives.
    values.insert(QStringLiteral("c"), QString::fromUtf8(row.caption));
    values.insert(QStringLiteral("mp"), kCustomPointer);
    values.insert(QStringLiteral("mi"), handPointerPng());
    values.insert(QStringLiteral("tf"), false);
    values.insert(QStringLiteral("sfl"), look->styleForList);
    // Wrapped explicitly so that the variant holds an unsigned byte; a bare 0 would be stored as
    // an int, a different type to whoever inspects it.
    values.insert(QStringLiteral("ht"), QVariant::fromValue(quint8(0)));
    return MapPropertyStore(values);
}
