#pragma once

#include "shell/watch_system.h"
#include "shell/windows/event_loop.h"
#include "shell/windows/sharing_writer_evidence.h"

// The Windows edition's part of the directory watch: the folder's
// notification (ReadDirectoryChangesW, with a second one on the parent
// folder that tells when the folder itself goes) served by the event loop,
// the listing where a folder gives none (some shares), names folded as the
// file systems fold them, and the writer evidence of the sharing rules.
class WindowsWatchSystem final : public WatchSystem
{
public:
    explicit WindowsWatchSystem(EventLoop& loop) : m_loop(loop) {}

    Opening openEvents(const std::filesystem::path& folder,
                       std::unique_ptr<FolderEvents>& events) override;
    std::optional<FolderListing> list(const std::filesystem::path& folder) override;
    Look lookAt(const std::filesystem::path& file, ListingEntry& entry) override;
    bool folderExists(const std::filesystem::path& folder) override;
    EntryName nameKey(const EntryName& name) const override;
    bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) const override;
    WriterEvidence& writers() override { return m_writers; }

private:
    EventLoop& m_loop;
    SharingWriterEvidence m_writers;
};
