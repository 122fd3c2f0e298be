#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace platform
{

// Removes from folder the temporary files that copies of this program left
// behind when they were killed: only names of the copies' own pattern
// (isCopyTemporaryName), only
// regular files (a link is never followed, nor removed), and only those
// whose status last changed at or before the cutoff (milliseconds since the
// epoch). The status change time cannot be set back by anyone, and every
// write of a copy still at work renews it, so an old one marks a copy that
// no process finishes any more.
//
// cutoffMs is asked once, when the first candidate is found, so a folder
// without leftovers costs one listing and nothing else. Answers how many
// files were removed; a folder that cannot be listed, or a file that cannot
// be removed, is passed over (these files hold only copies).
int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<std::int64_t()>& cutoffMs);

} // namespace platform
