#pragma once

#include "engine/delete_if_unchanged.h"
#include "platform/linux/file_identity.h"

#include <filesystem>

namespace platform
{

// Deletes path only when it still names the very file that was copied,
// unchanged (same device and inode, same size and times), and no program
// has it open for writing: the core's deleteNamedIfUnchanged. Answers 0
// when it deleted it, else the reason.
int deleteIfUnchanged(const std::filesystem::path& path, const FileIdentity& copied);

// The steps of a delete on Linux: the name looked at with lstat, removed
// with unlink. refuseWriters: whether the look refuses a file that a
// program has open for writing (a lease can only be taken while no one
// has), for a name that is not held.
class UnlinkSteps final : public SourceDeleteSteps
{
public:
    UnlinkSteps(const std::filesystem::path& path, bool refuseWriters, bool held = false)
        : m_path(path), m_refuseWriters(refuseWriters), m_held(held)
    {
    }
    SystemError heldOpen() override;
    SystemError lookAtName(::FileIdentity& named) override;
    SystemError removeNamed() override;

private:
    const std::filesystem::path& m_path;
    bool m_refuseWriters;
    bool m_held;
};

} // namespace platform
