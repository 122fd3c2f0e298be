#pragma once

#include "engine/copy_file_system.h"
#include "platform/linux/copy_step.h"

// The copy engine's file system on Linux: names as bytes, sources held
// under a read lease, copies through unnamed temporary files, flushes
// through a pool of threads (see SourceHold, copyHeldSource,
// DurabilityBatch, TargetNames, WrittenTargets).
class LinuxCopyFileSystem : public CopyFileSystem
{
public:
    SystemError readNames(const std::filesystem::path& folder, FolderNames& names) override;
    bool entryExists(const std::filesystem::path& path) override;
    std::unique_ptr<HeldSource> openSource(const std::filesystem::path& path,
                                           SystemError& error) override;
    SystemError deleteIfUnchanged(const std::filesystem::path& path,
                                  const FileIdentity& copied) override;
    void removeStaleTemporaries(const std::filesystem::path& folder,
                                const std::function<std::int64_t()>& cutoffMs) override;
    std::uint64_t guardBreakCount() const override;
    std::unique_ptr<CopyBatch> beginCopies() override;
    // glibc's malloc_trim: the free memory of every arena goes back.
    void giveFreedMemoryBack() override;
    // The held sources' share of the limit on open files (descriptorShare).
    std::size_t sourcesToHold() const override;

    // For tests: called at the named steps of every later open and copy.
    void setStepHook(platform::CopyStepHook hook) { m_stepHook = std::move(hook); }

private:
    platform::CopyStepHook m_stepHook;
};
