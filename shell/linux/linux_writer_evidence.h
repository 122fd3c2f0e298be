#pragma once

#include "platform/linux/open_writers.h"
#include "shell/watch_system.h"
#include "shell/watch_timing.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform
{
class InotifyDirWatch;
struct FileIdentity;
} // namespace platform

// What Linux tells of a file's writers, for the core's writer guard:
// - the read lease, the kernel's own answer for every process of every
//   user (refused while one has the file open for writing or mapped
//   writable), asked first when a held file is looked at again;
// - inotify: a file written, or created and opened, and not yet closed
//   after writing, counts as written however long its writer pauses;
// - /proc: descriptors open for writing and shared writable mappings of
//   the file, which also covers files opened before watching began. A look
//   that saw every process (as root), taken after the events were read,
//   settles what the events could not (dropped events, closes merged into
//   one); /proc is read less and less often while held files stay held.
class LinuxWriterEvidence final : public WriterEvidence
{
public:
    // /proc is read for held files no more often than
    // watch_timing::kWriterLookEvery at first, then less and less often,
    // down to once every kSlowestProcScan, while nothing changes.
    static constexpr std::chrono::milliseconds kSlowestProcScan{10000};

    LinuxWriterEvidence();

    void setSource(const std::filesystem::path& folder, FolderEvents* events,
                   bool listing) override;
    bool writerSeen(const std::filesystem::path& file, const FileIdentity& seen) override;
    void noWriterNow(const std::filesystem::path& file) override;
    void recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now) override;
    void newWriterHeld(Clock::time_point due) override;
    void forgetHeld() override;
    std::optional<Clock::time_point> lastChangeSeen(const std::filesystem::path& file) override;
    std::vector<WallClock::time_point> changeTimes(const std::filesystem::path& file,
                                                   const FileIdentity* seen) override;
    bool isGone(const std::filesystem::path& file) override;

private:
    // The entry name of file in the watched folder while a source is open;
    // nothing otherwise.
    std::optional<std::string> nameInSource(const std::filesystem::path& file) const;
    // Whether inotify shows a writer at work on the entry; reads the events
    // first.
    bool eventsShowWriter(const std::string& name);
    // What the events and /proc say of a file the run has no lease on;
    // snapshot: the look at /proc to use, taken after the caller read the
    // events (which said writtenBefore), or null for a look of its own.
    bool writerSeen(const std::filesystem::path& file, const platform::FileIdentity& identity,
                    const platform::OpenWriterSnapshot* snapshot, bool writtenBefore);

    std::filesystem::path m_folder;
    platform::InotifyDirWatch* m_inotify = nullptr;
    bool m_listing = false;
    platform::OpenWriterScan m_openWriters;
    Clock::duration m_procScanEvery = watch_timing::kWriterLookEvery;
    Clock::time_point m_nextProcScan{};
    // Whether the latest look at /proc saw every process (as root).
    bool m_procShowsAll = true;
};
