#pragma once

#include "engine/copy_batch.h"
#include "platform/linux/copy_step.h"
#include "platform/linux/durability.h"
#include "platform/linux/target_names.h"
#include "platform/linux/written_targets.h"

// The copies of one copy run on Linux: the files it wrote by inode, the
// names of the folders it replaced files in, and their flush.
class LinuxCopyBatch : public CopyBatch
{
public:
    // stepHook: a test's, or null; it must outlive the batch.
    explicit LinuxCopyBatch(const platform::CopyStepHook* stepHook) : m_stepHook(stepHook) {}

    void willCopyInto(const std::filesystem::path& folder) override;
    // source must be a LinuxHeldSource.
    CopyResult copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& folder,
                    const std::filesystem::path& name) override;
    void noteLanded(const std::filesystem::path& target, const std::filesystem::path& folder,
                    const CopyResult& copy) override;
    std::vector<SystemError> flush() override;

private:
    const platform::CopyStepHook* m_stepHook;
    platform::WrittenTargets m_written;
    platform::TargetNames m_names;
    platform::DurabilityBatch m_durability;
};
