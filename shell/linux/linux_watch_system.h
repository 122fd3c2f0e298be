#pragma once

#include "platform/linux/readable_notifier.h"
#include "shell/linux/linux_writer_evidence.h"
#include "shell/watch_system.h"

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

private:
    platform::ReadableNotifiers& m_notifiers;
    LinuxWriterEvidence m_writers;
};
