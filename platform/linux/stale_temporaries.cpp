/*
 * Lets the engine's rule for leftovers work on a real folder. ListedFolder passes on names from
 * one directory stream, and its candidate() turns a name into a StatusCandidate holding the status
 * change time read at that moment. Looking and removing both go through the stream's descriptor,
 * so they stay in the listed folder even if its path is renamed meanwhile.
 */
#include "platform/linux/stale_temporaries.h"

#include "engine/copy_temporaries.h"
#include "platform/linux/stat_identity.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{

// A leftover's status, looked at beside its name in the listed folder.
class StatusCandidate final : public TemporaryCandidate
{
public:
    StatusCandidate(int dirFd, std::string_view name, const struct stat& info)
        : m_dirFd(dirFd), m_name(name), m_changedNs(nanoseconds(info.st_ctim))
    {
    }
    // The status change time, which no one can set back.
    bool touchedAfter(std::int64_t cutoffMs) override { return m_changedNs > cutoffMs * 1000000; }
    bool remove() override { return unlinkat(m_dirFd, m_name.c_str(), 0) == 0; }

private:
    // Borrowed from the ListedFolder, whose stream closes it: a candidate must not be used after
    // its folder is gone.
    int m_dirFd;
    std::string m_name;
    std::int64_t m_changedNs;
};

class ListedFolder final : public TemporaryFolder
{
public:
    explicit ListedFolder(const std::filesystem::path& folder)
        : m_dir(opendir(folder.c_str()), closedir)
    {
    }
    void forEachName(const std::function<void(std::string_view)>& found) override
    {
        if (!m_dir)
            return;
        while (const dirent* entry = readdir(m_dir.get())) {
            // "." and ".." pass this test as well and drop out in candidate(), being directories.
            // The name handed on lies in readdir's buffer, so it holds only during the call.
            if (entry->d_name[0] == '.')
                found(entry->d_name);
        }
    }
    std::unique_ptr<TemporaryCandidate> candidate(std::string_view name) override
    {
        const std::string entry(name);
        struct stat info;
        // Null for an entry that has vanished or is not a regular file; a link is judged as
        // itself, so it is never a candidate.
        if (fstatat(dirfd(m_dir.get()), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            return nullptr;
        return std::make_unique<StatusCandidate>(dirfd(m_dir.get()), name, info);
    }

private:
    std::unique_ptr<DIR, int (*)(DIR*)> m_dir;
};

} // namespace

int removeStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<std::int64_t()>& cutoffMs)
{
    ListedFolder listed(folder);
    return ::removeStaleTemporaries(listed, cutoffMs);
}

} // namespace platform
