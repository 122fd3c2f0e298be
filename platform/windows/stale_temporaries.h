#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform
{

// Removes from folder (extended form) the temporary files that copies of
// this program left behind when they were killed: only names of the
// copies' own pattern (temporary_names.h), only regular files (a link is
// never followed, nor removed), and only those that nothing has touched
// since the cutoff (milliseconds since the epoch): neither made, written,
// nor changed otherwise. A copy still at work, of this or another
// computer's Pelorix, renews its file as it writes.
//
// cutoffMs is asked once, when the first candidate is found, so a folder
// without leftovers costs one listing and nothing else. Answers how many
// files were removed; a folder that cannot be listed, or a file that cannot
// be removed, is passed over (these files hold only copies).
int removeStaleTemporaries(const std::wstring& folder,
                           const std::function<std::int64_t()>& cutoffMs);

} // namespace platform
