#pragma once

#include "engine/held_source.h"
#include "platform/linux/copy_step.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/file_identity.h"
#include "platform/linux/read_lease.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace platform
{

// A source file of a copy run, open read-only from before its first copy
// until its delete, with the read lease held when the kernel grants one.
// While the lease is held, no process of any user has the file open for
// writing or mapped writable; a process that opens it for writing breaks
// the lease (its open waits until the lease is given up), and the run then
// gives the file up: neither copied further nor deleted.
class SourceHold
{
public:
    SourceHold() = default;
    SourceHold(SourceHold&&) = default;
    SourceHold& operator=(SourceHold&&) = default;

    // Opens the regular file at path (never following a link, never hanging
    // on a named pipe) and asks for the lease; 0 or the reason it cannot be
    // copied (the codes of CopyOutcome::error). A test's step hook, when
    // given, is called between the look at the name and the open.
    int open(const std::filesystem::path& path, const CopyStepHook* stepHook = nullptr);
    bool isOpen() const { return m_fd.isOpen(); }
    int fd() const { return m_fd.get(); }
    const std::filesystem::path& path() const { return m_path; }
    // The file as it was opened.
    const FileIdentity& identity() const { return m_identity; }
    unsigned mode() const { return m_mode; }
    // Its access and modification times as opened, which copies keep.
    const timespec& accessed() const { return m_accessed; }
    const timespec& modified() const { return m_modified; }
    // Held, OpenForWriting (some process writes it: the kernel's own
    // answer) or Unavailable (not our file and no CAP_LEASE, or a file
    // system without leases).
    LeaseResult lease() const { return m_lease; }
    bool leaseHeld() const { return m_lease == LeaseResult::Held; }
    // The lease's answer as the core's guard against writers.
    WriterGuard guard() const;
    // Its size in bytes as it was opened; 0 when it is not open.
    std::uint64_t size() const;
    // A writer opened the file since the lease was taken.
    bool leaseBroken() const;
    // Closes the file, which gives the lease up.
    void release();

private:
    Descriptor m_fd;
    std::filesystem::path m_path;
    FileIdentity m_identity;
    unsigned m_mode = 0;
    timespec m_accessed{};
    timespec m_modified{};
    LeaseResult m_lease = LeaseResult::Unavailable;
};

} // namespace platform
