#pragma once

#include <cstdint>

namespace platform
{

// A copy run holds a descriptor for each source it copies and for each copy
// it flushes, so the distribution's default soft limit (often 1,024) is too
// low for a large batch while the hard limit is far higher. Raises the soft
// limit on open files to the hard limit (the program waits in poll, never
// in select, so descriptors above 1,024 are safe) and answers the soft
// limit in force afterwards; 0 when the system does not say.
std::uint64_t raiseOpenFileLimit();

// The soft limit on open files in force now; 0 when the system does not say.
std::uint64_t openFileLimit();

} // namespace platform
