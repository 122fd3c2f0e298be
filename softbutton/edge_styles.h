#pragma once

#include <cstdint>

// The classic three-dimensional edges: which lines an edge has and which
// sides it is drawn along.
namespace edges
{

// Edge kinds: an outer and an inner line, each raised or sunken.
inline constexpr std::uint32_t kRaisedOuter = 0x0001;
inline constexpr std::uint32_t kSunkenOuter = 0x0002;
inline constexpr std::uint32_t kRaisedInner = 0x0004;
inline constexpr std::uint32_t kSunkenInner = 0x0008;
inline constexpr std::uint32_t kEdgeRaised = kRaisedOuter | kRaisedInner;
inline constexpr std::uint32_t kEdgeSunken = kSunkenOuter | kSunkenInner;

// Flags: the sides to draw and the soft look of the outer lines.
inline constexpr std::uint32_t kLeft = 0x0001;
inline constexpr std::uint32_t kTop = 0x0002;
inline constexpr std::uint32_t kRight = 0x0004;
inline constexpr std::uint32_t kBottom = 0x0008;
inline constexpr std::uint32_t kRect = kLeft | kTop | kRight | kBottom;
inline constexpr std::uint32_t kSoft = 0x1000;

} // namespace edges
