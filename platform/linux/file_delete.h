#pragma once

#include "platform/linux/file_identity.h"

#include <filesystem>

namespace platform
{

// Deletes path only when it still names the very file that was copied,
// unchanged (same device and inode, same size and times), and no program
// has it open for writing. Answers 0 when it deleted it, else the reason.
int deleteIfUnchanged(const std::filesystem::path& path, const FileIdentity& copied);

// The last step of both deletes: removes path when the name still denotes
// the very file that was copied, unchanged, checked right before it goes.
// 0 when it removed it, else the reason.
int unlinkIfStillCopied(const std::filesystem::path& path, const FileIdentity& copied);

} // namespace platform
