#pragma once

#include "platform/linux/descriptor.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/flush_pool.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform
{

// Puts the copies of one run on stable storage, flushing only what the run
// wrote: each copied file, then each folder that received a new name. The
// flushes run on a small pool of threads, many at once, so that the file
// system commits them together in few journal transactions. A big copy's
// flush starts as soon as it is noted, so that its data is written out
// while the run copies the next file; small copies wait for flush(), where
// they commit together.
//
// A copy is flushed through a descriptor of its own, opened as soon as the
// copy has its name (openForFlush) or is noted, and held until its flush,
// so a write error the system meets in the background is reported to it.
// Where a copy cannot be reached that way (it was renamed or replaced, or
// may not be opened), or a file system received more than syncfsFrom
// copies, the whole file system is synced instead (one syncfs), through a
// descriptor opened by watchFolder before the copies were made: that one
// too reports the write errors met since.
//
// Not for several threads at once, except openForFlush; the flushes run on
// threads of its own.
class DurabilityBatch
{
public:
    // Beyond this many copies on one file system one syncfs is cheaper than
    // the flushes of each file on a quiet disk (see README, Performance),
    // though it also waits for other programs' data.
    static constexpr int kDefaultSyncfsFrom = 256;
    // Flushes in flight at once: enough for the file system to gather many
    // into one journal commit, few enough to stay a small pool.
    static constexpr int kFlushThreads = 64;
    // Copies whose descriptors are held at once (each until its flush ends).
    static constexpr int kOpenCopies = 256;

    explicit DurabilityBatch(int syncfsFrom = kDefaultSyncfsFrom);
    ~DurabilityBatch();
    DurabilityBatch(const DurabilityBatch&) = delete;
    DurabilityBatch& operator=(const DurabilityBatch&) = delete;

    // Call for each folder the run will copy into, before it copies.
    void watchFolder(const std::filesystem::path& folder);
    // Whether a copy made now on device would be flushed through a
    // descriptor of its own (not by the syncfs of its file system).
    bool flushesEachCopyOn(std::uint64_t device) const;
    // A descriptor for the flush of the copy that was just given its name
    // at path; none when the file at path is no longer that copy or may not
    // be opened.
    static Descriptor openForFlush(const std::filesystem::path& path, const CopyOutcome& copy);
    // The copy at path (in folder) succeeded: its flush starts now (a copy
    // that was flushed already, CopyOutcome::flushed, waits only for its
    // folder's). opened: from openForFlush right after the copy got its
    // name, or none, and it is opened here when needed.
    void noteCopy(const std::filesystem::path& path, const std::filesystem::path& folder,
                  const CopyOutcome& copy, Descriptor opened = {});
    // Waits for the flushes of every noted copy and of their folders;
    // answers, in the order the copies were noted, 0 for each copy that is
    // on stable storage and the error for each that may not be.
    std::vector<int> flush();

private:
    struct Pending;
    struct FolderState;

    void startFlush(Pending* pending);
    void startDeferred();
    void switchToSyncfs(std::uint64_t device);
    FolderState& folderState(const std::filesystem::path& folder, std::uint64_t device);

    int m_syncfsFrom;
    // device -> descriptor on it, for syncfs
    std::unordered_map<std::uint64_t, Descriptor> m_handles;
    std::unordered_map<std::uint64_t, int> m_copiesOnDevice;
    std::unordered_set<std::uint64_t> m_syncfsDevices; // synced as a whole
    // folder (its path's bytes) -> index in m_folders
    std::unordered_map<std::string, int> m_folderIndex;
    std::vector<std::unique_ptr<FolderState>> m_folders;
    std::vector<std::unique_ptr<Pending>> m_pending;
    // Bounds the descriptors held at once.
    std::counting_semaphore<kOpenCopies> m_openSlots{kOpenCopies};
    FlushPool m_pool{kFlushThreads};
};

} // namespace platform
