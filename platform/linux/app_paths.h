#pragma once

#include <filesystem>

namespace platform
{

// Whether a file can really be created in folder (tried, not guessed: for
// root, permission bits say yes even on a read-only mount).
bool folderIsWritable(const std::filesystem::path& folder);

// The folder for per-user state files: $XDG_STATE_HOME, or ~/.local/state
// when it is unset or not absolute, followed by "/RZ".
std::filesystem::path userStateFolder();

// Where the error log goes for a program living in programFolder:
// programFolder + "/LogError.ini" when a file can be written there,
// otherwise userStateFolder() + "/LogError.ini" (its folder is made when
// the log is first written).
std::filesystem::path errorLogPathFor(const std::filesystem::path& programFolder);

// errorLogPathFor the folder of the running executable.
std::filesystem::path errorLogFile();

} // namespace platform
