#pragma once

#include <cstdint>

// How the bar's frame is drawn.
enum class StatusFrame : std::int32_t { Sunken = 0, Flat = 0x100, Raised = 0x200 };

// The icon in front of the text: none, the window's own icon, or one of the
// standard icons. Other values show no icon.
enum class StatusIcon : std::int32_t {
    None = 0,
    Window = 1,
    Application = 32512,
    Error = 32513,
    Question = 32514,
    Warning = 32515,
    Information = 32516,
    Program = 32517,
};
