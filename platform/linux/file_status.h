#pragma once

#include "platform/linux/file_identity.h"

#include <filesystem>

namespace platform
{

// The identity of the file at path itself (a symbolic link is not
// followed); invalid (size -1) when it cannot be looked at. error gets the
// error code then, 0 otherwise.
FileIdentity fileStatus(const std::filesystem::path& path, int* error = nullptr);

} // namespace platform
