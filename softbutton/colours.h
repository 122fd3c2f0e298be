#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colour values of the controls are 32-bit numbers: 0x00BBGGRR (red in the
// low byte) or 0x800000nn, the current system colour with index nn, which
// is taken from the palette so that it follows the desktop's colours.
namespace colours
{

inline constexpr quint32 kSystemFlag = 0x80000000u;

// System colour indexes the controls use by name.
inline constexpr quint32 kWindow = 0x05;
inline constexpr quint32 kWindowText = 0x08;
inline constexpr quint32 kHighlight = 0x0D;
inline constexpr quint32 kHighlightText = 0x0E;
inline constexpr quint32 kButtonFace = 0x0F;
inline constexpr quint32 k3DShadow = 0x10;
inline constexpr quint32 kGrayText = 0x11;
inline constexpr quint32 kButtonText = 0x12;
inline constexpr quint32 k3DHighlight = 0x14;
inline constexpr quint32 k3DDarkShadow = 0x15;
inline constexpr quint32 k3DLight = 0x16;

constexpr quint32 system(quint32 index)
{
    return kSystemFlag | index;
}
constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

// The current colour of system colour index nn (black for an unknown one).
QColor systemColour(quint32 index, const QPalette& palette);
// Resolves any colour value against the palette.
QColor resolve(quint32 value, const QPalette& palette);

} // namespace colours
