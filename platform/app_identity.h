#pragma once

namespace platform
{

// The program's name as the user reads it: the caption of its message
// boxes, the status bar after a run, the quit question and the prefix of
// its lines on standard error. Every layer may reach it, so it is kept
// here, in the lowest one.
inline constexpr char kAppTitle[] = "Pelorix";

} // namespace platform
