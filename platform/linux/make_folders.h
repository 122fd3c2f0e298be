#pragma once

#include <QString>

namespace platform
{

// Makes folder and every missing folder above it (mode 0755 less the
// umask), names passed as bytes (encodePath). True when folder is a folder
// at the end.
bool makeFolders(const QString& folder);

} // namespace platform
