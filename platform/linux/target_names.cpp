#include "platform/linux/target_names.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace platform
{
namespace
{

// Whether the folder lies on a local file system that always tells letter
// case apart (ext2/3/4, XFS, Btrfs, tmpfs): there a name that resolves is
// spelled so, and a folder that may be written but not read (a drop folder)
// can still have its files replaced. (An ext4 folder made case-insensitive
// with chattr +F is the exception this cannot see without reading it.)
bool foldsNeverCase(const std::string& folder)
{
    struct statfs info;
    if (statfs(folder.c_str(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0x01021994: // tmpfs
        return true;
    default:
        return false;
    }
}

} // namespace

int TargetNames::checkReplace(const std::filesystem::path& folder,
                              const std::filesystem::path& name)
{
    const std::string& folderPath = folder.native();
    const std::string& entry = name.native();
    const auto found = m_folders.find(folderPath);
    if (found != m_folders.end() && found->second.names.contains(entry))
        return 0;
    // A link is not followed: a copy replaces the link itself.
    struct stat info;
    if (lstat((folderPath + '/' + entry).c_str(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    return checkExisting(folder, name);
}

int TargetNames::checkExisting(const std::filesystem::path& folder,
                               const std::filesystem::path& name)
{
    const std::string& folderPath = folder.native();
    const std::string& entry = name.native();
    auto found = m_folders.find(folderPath);
    if (found != m_folders.end() && found->second.names.contains(entry))
        return 0;
    if (found != m_folders.end() && !changedSince(folderPath, found->second))
        return kErrNameDiffersInCase;
    Reading reading;
    if (const int error = read(folderPath, reading))
        return error == EACCES && foldsNeverCase(folderPath) ? 0 : error;
    found = m_folders.insert_or_assign(folderPath, std::move(reading)).first;
    return found->second.names.contains(entry) ? 0 : kErrNameDiffersInCase;
}

void TargetNames::notePublished(const std::filesystem::path& folder,
                                const std::filesystem::path& name)
{
    // A folder not read yet shows the name when it is read.
    const auto found = m_folders.find(folder.native());
    if (found != m_folders.end())
        found->second.names.insert(name.native());
}

int TargetNames::read(const std::string& folder, Reading& reading)
{
    Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        return errno;
    // The status before the names: a change made while they are read
    // shows as a change at the next comparison.
    struct stat info;
    if (fstat(fd.get(), &info) != 0)
        return errno;
    reading.folderState = identityOf(info);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd.get()), closedir);
    if (!dir)
        return errno;
    fd.release();
    for (;;) {
        // Only errno tells the end of the folder from a failed read.
        errno = 0;
        const dirent* found = readdir(dir.get());
        if (found == nullptr)
            return errno;
        const char* name = found->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        reading.names.insert(name);
    }
}

bool TargetNames::changedSince(const std::string& folder, const Reading& reading)
{
    struct stat info;
    return stat(folder.c_str(), &info) != 0 || !(identityOf(info) == reading.folderState);
}

} // namespace platform
