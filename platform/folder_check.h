#pragma once

#include <QString>

namespace platform
{

// True when path names an existing directory, reached through symbolic
// links too. When it does not, the reason is left as the last error
// (platform::lastError): the system's code for a path that cannot be
// looked up (ENOENT for a missing or empty path), ENOTDIR for anything
// that exists but is no directory.
bool isExistingDirectory(const QString& path);

} // namespace platform
