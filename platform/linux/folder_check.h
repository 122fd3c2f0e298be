#pragma once

#include <filesystem>

namespace platform
{

// 0 when path names an existing directory, reached through symbolic links
// too. Otherwise the reason: the system's code for a path that cannot be
// looked up (ENOENT for a missing or empty path), ENOTDIR for anything that
// exists but is no directory.
int checkExistingDirectory(const std::filesystem::path& path);

} // namespace platform
