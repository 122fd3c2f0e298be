#pragma once

#include "platform/linux/file_identity.h"

#include <QString>

namespace platform
{

// Deletes path only when it still names the very file that was copied,
// unchanged (same device and inode, same size and times), and no program
// has it open for writing. Answers 0 when it deleted it, else the reason.
int deleteIfUnchanged(const QString& path, const FileIdentity& copied);

// The last step of both deletes: removes path (encoded) when the name
// still denotes the very file that was copied, unchanged, checked right
// before it goes. 0 when it removed it, else the reason.
int unlinkIfStillCopied(const QByteArray& path, const FileIdentity& copied);

} // namespace platform
