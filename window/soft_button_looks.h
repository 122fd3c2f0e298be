#pragma once

#include "window/control_table.h"

#include <cstdint>

// The look of the window's soft buttons as the window stores them, one row
// per button; each front end gives its buttons these values, property by
// property in the order a load applies them. The caption and the enabled
// state come from the control table.

// What a link button's shell file holds.
enum class SoftButtonLink { None, Mail, Web };

struct SoftButtonLook {
    ControlId id;
    std::int32_t focusDraw;
    bool edgeOnHover;
    std::int32_t edgeBorder;
    bool styleForList;
    std::int32_t shellMode; // 0 none, 1 web, 2 mail
    SoftButtonLink target;
    std::uint32_t foreColour;
    std::uint32_t hoverColour;
    std::uint32_t downColour;
};

// The look of the soft button that row describes; null for a row that is
// no soft button.
const SoftButtonLook* softButtonLook(const ControlRow& row);
