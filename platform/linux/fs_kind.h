#pragma once

#include <filesystem>

namespace platform
{

// Whether the folder lies on a file system where changes can come from
// other machines or from behind the mount, which inotify does not see:
// CIFS/SMB, NFS, every FUSE mount (sshfs, gvfs, rclone, bindfs, virtiofs)
// and other network or cluster file systems. False when the kind cannot
// be told.
bool isNetworkFileSystem(const std::filesystem::path& folder);

// The same decision for a file-system type number as statfs gives it.
bool isNetworkFileSystemType(long type);

// Whether a file-system type number is FUSE's (fuse and fuseblk share it).
bool isFuseFileSystemType(long type);

} // namespace platform
