#pragma once

#include <cstdint>

// Colour values of the controls are 32-bit numbers: 0x00BBGGRR (red in the
// low byte) or 0x800000nn, the current system colour with index nn, which
// the front end looks up so that it follows the desktop's colours.
namespace colours
{

inline constexpr std::uint32_t kSystemFlag = 0x80000000u;

// System colour indexes the controls use by name.
inline constexpr std::uint32_t kWindow = 0x05;
inline constexpr std::uint32_t kWindowText = 0x08;
inline constexpr std::uint32_t kHighlight = 0x0D;
inline constexpr std::uint32_t kHighlightText = 0x0E;
inline constexpr std::uint32_t kButtonFace = 0x0F;
inline constexpr std::uint32_t k3DShadow = 0x10;
inline constexpr std::uint32_t kGrayText = 0x11;
inline constexpr std::uint32_t kButtonText = 0x12;
inline constexpr std::uint32_t k3DHighlight = 0x14;
inline constexpr std::uint32_t k3DDarkShadow = 0x15;
inline constexpr std::uint32_t k3DLight = 0x16;

constexpr std::uint32_t system(std::uint32_t index)
{
    return kSystemFlag | index;
}
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return std::uint32_t(r & 0xFF) | (std::uint32_t(g & 0xFF) << 8) |
           (std::uint32_t(b & 0xFF) << 16);
}
constexpr bool isSystem(std::uint32_t value)
{
    return (value & 0xFF000000u) == kSystemFlag;
}

// The soft button's own colours, which a new control starts with: a pale
// green focus line, blue under the pointer, green while pressed.
inline constexpr std::uint32_t kDefaultFocus = rgb(192, 255, 192);
inline constexpr std::uint32_t kDefaultHover = rgb(0, 0, 255);
inline constexpr std::uint32_t kDefaultDown = rgb(0, 255, 0);

} // namespace colours
