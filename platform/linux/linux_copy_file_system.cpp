#include "platform/linux/linux_copy_file_system.h"

#include "engine/folder_names.h"
#include "platform/linux/file_delete.h"
#include "platform/linux/linux_copy_batch.h"
#include "platform/linux/linux_held_source.h"
#include "platform/linux/read_lease.h"
#include "platform/linux/stale_temporaries.h"
#include "platform/linux/system_error.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>

SystemError LinuxCopyFileSystem::readNames(const std::filesystem::path& folder, FolderNames& names)
{
    names.clear();
    // A path's native string is the name's bytes.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return platform::systemError(errno);
    for (;;) {
        // Only errno tells the end of the folder from a failed read.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr)
            break;
        const char* name = entry->d_name;
        // Skips exactly "." and "..": a name such as "..x" fails the test at its third character
        // and is kept.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        names.add(FolderNames::Name(name, std::strlen(name)));
    }
    // Saved at once, since clear() or the closing of the folder may change errno. A read that
    // fails midway then gives no names rather than a part of them.
    const int error = errno;
    if (error != 0)
        names.clear();
    return platform::systemError(error);
}

bool LinuxCopyFileSystem::entryExists(const std::filesystem::path& path)
{
    // lstat does not follow links, so a link to nothing counts as an entry. Every failure, also a
    // denied lookup, answers false.
    struct stat info;
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

std::unique_ptr<HeldSource> LinuxCopyFileSystem::openSource(const std::filesystem::path& path,
                                                            SystemError& error)
{
    auto held = std::make_unique<LinuxHeldSource>();
    error = platform::systemError(held->open(path, &m_stepHook));
    if (error.failed())
        return nullptr;
    return held;
}

SystemError LinuxCopyFileSystem::deleteIfUnchanged(const std::filesystem::path& path,
                                                   const FileIdentity& copied)
{
    return platform::systemError(
        platform::deleteIfUnchanged(path, platform::FileIdentity::of(copied)));
}

void LinuxCopyFileSystem::removeStaleTemporaries(const std::filesystem::path& folder,
                                                 const std::function<std::int64_t()>& cutoffMs)
{
    platform::removeStaleTemporaries(folder, cutoffMs);
}

std::uint64_t LinuxCopyFileSystem::guardBreakCount() const
{
    return platform::leaseBreakCount();
}

std::unique_ptr<CopyBatch> LinuxCopyFileSystem::beginCopies()
{
    // The batch keeps this pointer, so it must not outlive this object; a hook set later also
    // reaches batches already begun.
    return std::make_unique<LinuxCopyBatch>(&m_stepHook);
}

void LinuxCopyFileSystem::giveFreedMemoryBack()
{
    malloc_trim(0);
}
