#pragma once

#include "window/texts.h"

#include <cstdint>
#include <string>

// Numbers as the user's language writes them.

// With its thousands grouped: "2,140" (English), "2 140" (Czech, a no-break
// space), "2.140" (Spanish).
std::string groupedNumber(std::uint64_t number, Language language);

// A time in milliseconds as seconds, without needless zeros: "1.25 s",
// "1,25 s", "2 s".
std::string secondsText(std::uint32_t ms, Language language);
