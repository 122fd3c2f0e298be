#include "platform/linux/fs_kind.h"

#include <algorithm>
#include <sys/vfs.h>

namespace platform
{

namespace
{

constexpr unsigned long kFuseType = 0x65735546;

// File-system type numbers (f_type of statfs) of file systems whose files
// can change without a local event: remote, cluster and FUSE ones.
constexpr unsigned long kRemoteTypes[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    kFuseType,  // FUSE and fuseblk (sshfs, gvfs, rclone, ntfs-3g, virtiofs, ...)
    0x01021997, // 9P (virtual machine shares)
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x47504653, // GPFS
    0x013111A8, // IBRIX
    0x0BD00BD0, // Lustre
    0x564C,     // NCP
    0x01161970, // GFS2 (cluster)
    0x7461636F, // OCFS2 (cluster)
    0x19830326, // OrangeFS
};

// f_type is signed on some architectures: its 32 bits count.
unsigned long typeBits(long type)
{
    return static_cast<unsigned long>(type) & 0xFFFFFFFFUL;
}

} // namespace

bool isNetworkFileSystemType(long type)
{
    return std::find(std::begin(kRemoteTypes), std::end(kRemoteTypes), typeBits(type)) !=
           std::end(kRemoteTypes);
}

bool isFuseFileSystemType(long type)
{
    return typeBits(type) == kFuseType;
}

bool isNetworkFileSystem(const std::filesystem::path& folder)
{
    struct statfs info {
    };
    if (folder.empty() || statfs(folder.c_str(), &info) != 0)
        return false;
    return isNetworkFileSystemType(long(info.f_type));
}

} // namespace platform
