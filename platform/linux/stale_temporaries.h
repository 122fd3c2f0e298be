#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace platform
{

// The core's rule for the leftovers of killed copies
// (engine/copy_temporaries.h) on folder: a leftover is touched when its
// status last changed, which no one can set back and every write of a copy
// still at work renews, so an old one marks a copy that no process
// finishes any more. A folder that cannot be listed is passed over.
int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<std::int64_t()>& cutoffMs);

} // namespace platform
