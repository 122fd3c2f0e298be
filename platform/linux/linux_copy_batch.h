#pragma once

#include "engine/copy_batch.h"
#include "engine/written_targets.h"
#include "platform/linux/copy_route.h"
#include "platform/linux/copy_step.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/durability.h"
#include "platform/linux/target_names.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// The copies of one copy run on Linux: the files it wrote by inode, the
// names of the folders it replaced files in, and their flush.
//
// Copies into different folders run at once, from the run's threads; the
// data goes without any lock. Copies into one folder (one directory,
// whatever text names it) take turns, so that the check of what a target
// name denotes and the publishing of the copy under it cannot interleave
// with another copy of that folder: two sources whose names the folder
// does not tell apart must never both land there. The bookkeeping (the
// written files, the folders, the flushes) is under one lock.
class LinuxCopyBatch : public CopyBatch
{
public:
    // stepHook: a test's, or null; it must outlive the batch.
    explicit LinuxCopyBatch(const platform::CopyStepHook* stepHook) : m_stepHook(stepHook) {}

    void willCopyInto(const std::filesystem::path& folder) override;
    // source must be a LinuxHeldSource.
    CopyResult copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& folder, const std::filesystem::path& name,
                    CopyProgress& progress) override;
    void noteLanded(const std::filesystem::path& target, const std::filesystem::path& folder,
                    const CopyResult& copy) override;
    std::vector<SystemError> flush() override;

private:
    // One folder text the run copies into.
    struct Folder {
        // Its names; read and written only under turns.
        platform::TargetNames names;
        // The turns of the folder it names, shared by every text that
        // names it.
        std::shared_ptr<std::mutex> turns;
    };
    // The descriptor for the flush of the copy a thread made last, opened
    // as soon as the copy had its name, until the copy is noted; or that
    // the copy was flushed already.
    struct FlushDescriptor {
        std::filesystem::path target;
        platform::Descriptor fd;
        bool flushed = false;
    };

    Folder& folder(const std::filesystem::path& path);

    const platform::CopyStepHook* m_stepHook;
    platform::CopyRouteCache m_routes;                        // under a lock of its own
    std::mutex m_mutex;                                       // guards what follows
    std::map<std::string, std::unique_ptr<Folder>> m_folders; // by path bytes
    // by directory
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<std::mutex>> m_turns;
    WrittenTargets m_written;
    platform::DurabilityBatch m_durability;
    std::map<std::thread::id, FlushDescriptor> m_flushDescriptors;
};
