#pragma once

#include "platform/linux/readable_notifier.h"
#include "shell/linux/linux_writer_evidence.h"
#include "shell/watch_system.h"

#include <chrono>
#include <cstdint>
#include <filesystem>

// The Linux edition's part of the directory watch: inotify where it serves,
// served by the event loop's notifiers; the listing on network and FUSE
// file systems (where other machines' writes raise no local event) and
// where inotify cannot be had; names as bytes; and the writer evidence of
// the lease, inotify and /proc.
class LinuxWatchSystem final : public WatchSystem
{
public:
    explicit LinuxWatchSystem(platform::ReadableNotifiers& notifiers) : m_notifiers(notifiers) {}

    Opening openEvents(const std::filesystem::path& folder,
                       std::unique_ptr<FolderEvents>& events) override;
    std::optional<FolderListing> list(const std::filesystem::path& folder) override;
    Look lookAt(const std::filesystem::path& file, ListingEntry& entry) override;
    bool folderExists(const std::filesystem::path& folder) override;
    EntryName nameKey(const EntryName& name) const override { return name; }
    bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) const override;
    WriterEvidence& writers() override { return m_writers; }

    // The folder as the watch compares it: lexically normal, without a
    // trailing separator.
    static std::filesystem::path folderKey(const std::filesystem::path& folder);
    // Whether folder names the folder whose key is key (as folderKey made it).
    static bool sameFolderKey(const std::filesystem::path& folder,
                              const std::filesystem::path& key);
    // A file time of the system (nanoseconds since the epoch) by the wall
    // clock.
    static std::chrono::system_clock::time_point wallTime(std::int64_t ns);

private:
    platform::ReadableNotifiers& m_notifiers;
    LinuxWriterEvidence m_writers;
};
