#pragma once

#include "engine/held_source.h"
#include "platform/linux/copy_step.h"
#include "platform/linux/source_hold.h"

#include <filesystem>

// A held source on Linux: the file open read-only under its read lease.
// Copies read it at their own offsets (pread, copy_file_range and
// sendfile with offsets of their own), never at the descriptor's shared
// position, so several threads copy it at once.
class LinuxHeldSource : public HeldSource
{
public:
    // 0, or the reason the file at path cannot be copied.
    int open(const std::filesystem::path& path, const platform::CopyStepHook* stepHook);

    const FileIdentity& identity() const override { return m_identity; }
    std::uint64_t size() const override { return m_hold.size(); }
    WriterGuard guard() const override { return m_hold.guard(); }
    bool guardBroken() const override { return m_hold.leaseBroken(); }
    SystemError deleteIfUnchanged(const FileIdentity& copied) override;

    const platform::SourceHold& hold() const { return m_hold; }

private:
    platform::SourceHold m_hold;
    FileIdentity m_identity;
};
