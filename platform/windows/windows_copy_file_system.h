#pragma once

#include "engine/copy_file_system.h"
#include "platform/windows/copy_step.h"

// The copy engine's file system on Windows: every path in the extended
// form (no MAX_PATH limit, shares as \\?\UNC\), names as the system stores
// them, sources held under the sharing rules against writers, copies
// through hidden temporary files put in place in one step (see
// WindowsHeldSource, WindowsCopySteps, WindowsCopyBatch).
class WindowsCopyFileSystem : public CopyFileSystem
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
    // No guard breaks: no writer can open a held source at all.
    std::uint64_t guardBreakCount() const override { return 0; }
    std::unique_ptr<CopyBatch> beginCopies() override;

    // For tests: asked at the named steps of every later copy.
    void setStepHook(platform::CopyStepHook hook) { m_stepHook = std::move(hook); }

private:
    platform::CopyStepHook m_stepHook;
};
