#include "platform/linux/durability.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{

// From this size on a copy's flush starts at once: writing its data out
// overlaps the next copies.
constexpr std::int64_t kFlushAtOnceFrom = std::int64_t(1) << 20;

Descriptor openFolder(const std::filesystem::path& folder, std::uint64_t* device)
{
    const char* name = folder.c_str();
    Descriptor fd(open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A drop folder that we may write into but not list: any descriptor on
    // its file system serves syncfs, so take an unnamed file there, which
    // vanishes when it is closed.
    if (!fd.isOpen() && errno == EACCES)
        fd = Descriptor(open(name, O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
    struct stat info;
    if (!fd.isOpen() || fstat(fd.get(), &info) != 0)
        return {};
    *device = static_cast<std::uint64_t>(info.st_dev);
    return fd;
}

int flushDescriptor(int fd)
{
    return fsync(fd) == 0 ? 0 : errno;
}

} // namespace

Descriptor DurabilityBatch::openForFlush(const std::filesystem::path& path, const CopyOutcome& copy)
{
    const char* name = path.c_str();
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    Descriptor fd(open(name, O_RDONLY | flags));
    if (!fd.isOpen() && errno == EACCES) // a copy of a write-only file
        fd = Descriptor(open(name, O_WRONLY | flags));
    if (!fd.isOpen())
        return {};
    struct stat info;
    // The copy has the source's size and modification time.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_dev) != copy.targetDevice ||
        info.st_size != copy.source.size ||
        std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec !=
            copy.source.modifiedNs)
        return {};
    return fd;
}

// One noted copy. error is written by a pool thread and read after
// waitForDone.
struct DurabilityBatch::Pending {
    std::uint64_t device = 0;
    int folder = -1;        // index in m_folders
    bool viaSyncfs = false; // covered by its file system's syncfs
    Descriptor fd;          // held until its flush starts
    int error = 0;
};

// One folder that received names.
struct DurabilityBatch::FolderState {
    std::filesystem::path path;
    std::uint64_t device = 0;
    bool viaSyncfs = false;
    int error = 0;
};

DurabilityBatch::DurabilityBatch(int syncfsFrom) : m_syncfsFrom(syncfsFrom) {}

DurabilityBatch::~DurabilityBatch()
{
    m_pool.waitForDone();
}

void DurabilityBatch::watchFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return;
    std::uint64_t device = 0;
    Descriptor fd = openFolder(folder, &device);
    if (fd.isOpen())
        m_handles.try_emplace(device, std::move(fd));
}

DurabilityBatch::FolderState& DurabilityBatch::folderState(const std::filesystem::path& folder,
                                                           std::uint64_t device)
{
    const auto found = m_folderIndex.find(folder.native());
    if (found != m_folderIndex.end())
        return *m_folders[size_t(found->second)];
    m_folderIndex.emplace(folder.native(), int(m_folders.size()));
    m_folders.push_back(std::make_unique<FolderState>());
    m_folders.back()->path = folder;
    m_folders.back()->device = device;
    return *m_folders.back();
}

bool DurabilityBatch::flushesEachCopyOn(std::uint64_t device) const
{
    const auto copies = m_copiesOnDevice.find(device);
    return !m_syncfsDevices.contains(device) &&
           (copies == m_copiesOnDevice.end() ? 0 : copies->second) < m_syncfsFrom;
}

void DurabilityBatch::noteCopy(const std::filesystem::path& path,
                               const std::filesystem::path& folder, const CopyOutcome& copy,
                               Descriptor opened)
{
    const std::uint64_t device = copy.targetDevice;
    if (!m_handles.contains(device))
        watchFolder(folder);
    folderState(folder, device);
    m_pending.push_back(std::make_unique<Pending>());
    Pending* pending = m_pending.back().get();
    pending->device = device;
    pending->folder = m_folderIndex.at(folder.native());
    if (copy.flushed)
        return;
    if (++m_copiesOnDevice[device] > m_syncfsFrom)
        switchToSyncfs(device);
    if (m_syncfsDevices.contains(device)) {
        pending->viaSyncfs = true;
        return;
    }
    // All descriptors held: let the waiting flushes go first.
    if (!m_openSlots.try_acquire()) {
        startDeferred();
        m_openSlots.acquire();
    }
    pending->fd = opened.isOpen() ? std::move(opened) : openForFlush(path, copy);
    if (!pending->fd.isOpen()) {
        m_openSlots.release();
        pending->viaSyncfs = true;
        return;
    }
    if (copy.source.size >= kFlushAtOnceFrom)
        startFlush(pending);
}

void DurabilityBatch::switchToSyncfs(std::uint64_t device)
{
    if (m_syncfsDevices.contains(device))
        return;
    m_syncfsDevices.insert(device);
    // The copies still waiting need no flush of their own now.
    for (const auto& pending : m_pending) {
        if (pending->device != device || !pending->fd.isOpen())
            continue;
        pending->fd.reset();
        pending->viaSyncfs = true;
        m_openSlots.release();
    }
}

void DurabilityBatch::startFlush(Pending* pending)
{
    // The descriptor travels to the pool thread, which owns and closes it.
    m_pool.start([this, pending, fd = pending->fd.release()] {
        Descriptor file(fd);
        pending->error = flushDescriptor(file.get());
        file.reset();
        m_openSlots.release();
    });
}

void DurabilityBatch::startDeferred()
{
    for (const auto& pending : m_pending) {
        if (pending->fd.isOpen())
            startFlush(pending.get());
    }
}

std::vector<int> DurabilityBatch::flush()
{
    startDeferred();
    m_pool.waitForDone();

    // Then the folders' new names, and one syncfs for each file system that
    // holds a copy or a folder not reached through its own descriptor.
    std::unordered_set<std::uint64_t> syncfsDevices = m_syncfsDevices;
    for (const auto& pending : m_pending) {
        if (pending->viaSyncfs)
            syncfsDevices.insert(pending->device);
    }
    for (const auto& folder : m_folders) {
        // A file system that is synced as a whole needs no folder flushes.
        folder->viaSyncfs = syncfsDevices.contains(folder->device);
        if (folder->viaSyncfs)
            continue;
        const int fd = open(folder->path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            // A drop folder we may not list: its file system's syncfs
            // writes its entries out too.
            folder->viaSyncfs = true;
            syncfsDevices.insert(folder->device);
            continue;
        }
        FolderState* state = folder.get();
        m_pool.start([state, fd] {
            const Descriptor file(fd);
            state->error = flushDescriptor(file.get());
        });
    }
    std::unordered_map<std::uint64_t, int> syncfsErrors;
    for (const std::uint64_t device : syncfsDevices) {
        syncfsErrors.emplace(device, m_handles.contains(device) ? 0 : EBADF);
    }
    std::vector<std::pair<int, int*>> syncfsJobs; // descriptor, where its result goes
    for (auto& [device, error] : syncfsErrors) {
        if (error == 0)
            syncfsJobs.emplace_back(m_handles.at(device).get(), &error);
    }
    for (const auto& job : syncfsJobs) {
        // syncfs writes out the whole file system, file data and directory
        // entries, and reports write errors met since fd was opened.
        m_pool.start(
            [fd = job.first, result = job.second] { *result = syncfs(fd) == 0 ? 0 : errno; });
    }
    m_pool.waitForDone();

    std::vector<int> errors;
    errors.reserve(m_pending.size());
    for (const auto& pending : m_pending) {
        const FolderState& folder = *m_folders[size_t(pending->folder)];
        int error = pending->viaSyncfs ? syncfsErrors.at(pending->device) : pending->error;
        if (error == 0)
            error = folder.viaSyncfs ? syncfsErrors.at(folder.device) : folder.error;
        errors.push_back(error);
    }
    m_pending.clear();
    m_folders.clear();
    m_folderIndex.clear();
    m_copiesOnDevice.clear();
    m_syncfsDevices.clear();
    return errors;
}

} // namespace platform
