#include "softbutton/qt/colours.h"

#include <array>

namespace colours
{
namespace
{

struct SystemRole {
    quint32 index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indexes and the palette colour that stands for each.
// Qt derives its 3D colours from the button face: light and midlight above
// it, mid and dark below it, as the 3D highlight, 3D light, 3D shadow and
// 3D dark shadow are; its shadow is the near-black frame.
constexpr std::array<SystemRole, 31> kRoles{{
    {0x00, QPalette::Active, QPalette::Button},            // scroll bar
    {0x01, QPalette::Active, QPalette::Window},            // desktop
    {0x02, QPalette::Active, QPalette::Highlight},         // active caption
    {0x03, QPalette::Inactive, QPalette::Highlight},       // inactive caption
    {0x04, QPalette::Active, QPalette::Window},            // menu
    {0x05, QPalette::Active, QPalette::Base},              // window
    {0x06, QPalette::Active, QPalette::Shadow},            // window frame
    {0x07, QPalette::Active, QPalette::WindowText},        // menu text
    {0x08, QPalette::Active, QPalette::Text},              // window text
    {0x09, QPalette::Active, QPalette::HighlightedText},   // caption text
    {0x0A, QPalette::Active, QPalette::Window},            // active border
    {0x0B, QPalette::Inactive, QPalette::Window},          // inactive border
    {0x0C, QPalette::Active, QPalette::Dark},              // application workspace
    {0x0D, QPalette::Active, QPalette::Highlight},         // highlight
    {0x0E, QPalette::Active, QPalette::HighlightedText},   // highlight text
    {0x0F, QPalette::Active, QPalette::Button},            // button face
    {0x10, QPalette::Active, QPalette::Mid},               // 3D shadow
    {0x11, QPalette::Disabled, QPalette::Text},            // gray text
    {0x12, QPalette::Active, QPalette::ButtonText},        // button text
    {0x13, QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {0x14, QPalette::Active, QPalette::Light},             // 3D highlight
    {0x15, QPalette::Active, QPalette::Dark},              // 3D dark shadow
    {0x16, QPalette::Active, QPalette::Midlight},          // 3D light
    {0x17, QPalette::Active, QPalette::ToolTipText},       // info text
    {0x18, QPalette::Active, QPalette::ToolTipBase},       // info background
    {0x1A, QPalette::Active, QPalette::Link},              // hot-tracked item
    {0x1B, QPalette::Active, QPalette::Highlight},         // active caption gradient
    {0x1C, QPalette::Inactive, QPalette::Highlight},       // inactive caption gradient
    {0x1D, QPalette::Active, QPalette::Highlight},         // menu highlight
    {0x1E, QPalette::Active, QPalette::Window},            // menu bar
    {0x19, QPalette::Active, QPalette::Button},            // reserved: button face
}};

} // namespace

QColor systemColour(quint32 index, const QPalette& palette)
{
    for (const SystemRole& entry : kRoles) {
        if (entry.index == index)
            return palette.color(entry.group, entry.role);
    }
    return QColor(Qt::black);
}

QColor resolve(quint32 value, const QPalette& palette)
{
    if ((value & 0xFF000000u) == kSystemFlag)
        return systemColour(value & 0x00FFFFFFu, palette);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace colours
