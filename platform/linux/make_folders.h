#pragma once

#include <filesystem>

namespace platform
{

// Makes folder and every missing folder above it (mode 0755 less the
// umask), its name's bytes as they are. True when folder is a folder at the
// end.
bool makeFolders(const std::filesystem::path& folder);

} // namespace platform
