#pragma once

#include "platform/file_identity.h"

#include <QString>

namespace platform
{

// Deletes path only when it still names the very file that was copied,
// unchanged (same device and inode, same size and times), and no program
// has it open for writing. Answers whether it deleted it; when not,
// lastError tells why.
bool deleteIfUnchanged(const QString& path, const FileIdentity& copied);

} // namespace platform
