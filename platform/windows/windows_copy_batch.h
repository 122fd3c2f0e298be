#pragma once

#include "engine/copy_batch.h"
#include "engine/written_targets.h"
#include "platform/windows/copy_step.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// The copies of one copy run on Windows. Each copy is on the disk before it
// takes its target's name (held_copy.h), so the flush only answers what was
// noted. The run's written files (WrittenTargets) keep a second source from
// replacing a first one's copy under another spelling. Copies may run on
// several threads at once; the bookkeeping is shared under a lock.
class WindowsCopyBatch : public CopyBatch
{
public:
    // stepHook: a test's, or null; it must outlive the batch.
    explicit WindowsCopyBatch(const platform::CopyStepHook* stepHook) : m_stepHook(stepHook) {}

    void willCopyInto(const std::filesystem::path& folder) override;
    // source must be a WindowsHeldSource.
    CopyResult copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& folder, const std::filesystem::path& name,
                    CopyProgress& progress) override;
    void noteLanded(const std::filesystem::path& target, const std::filesystem::path& folder,
                    const CopyResult& copy) override;
    std::vector<SystemError> flush() override;

private:
    const platform::CopyStepHook* m_stepHook;
    std::mutex m_lock;
    WrittenTargets m_written;
    std::size_t m_landed = 0;
};
