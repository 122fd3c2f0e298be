#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform
{

// The core's rule for the leftovers of killed copies
// (engine/copy_temporaries.h) on folder (extended form): a leftover is
// touched when it was last made, written or changed otherwise, and is
// deleted through the handle it was looked at with. A folder that cannot
// be listed is passed over.
int removeStaleTemporaries(const std::wstring& folder,
                           const std::function<std::int64_t()>& cutoffMs);

} // namespace platform
