#pragma once

#include "platform/linux/listing_stability.h"
#include "platform/linux/watch_backend.h"

#include <QString>

#include <vector>

namespace platform
{

// Change detection by comparing listings of one folder: the names, sizes,
// modification and status change times and modes of its entries other than
// subfolders. It serves where inotify sees nothing (changes made by other
// machines on a network or FUSE file system) or cannot be had at all, and
// tells a file as finished only once it has looked the same for a whole
// listing interval (ListingStability).
class ListingDirWatch : public WatchBackend
{
public:
    ListingDirWatch();

    // Takes the first listing; false when the folder cannot be read.
    bool open(const QString& folder);
    // Lists the folder again and compares; lost when it cannot be read, or
    // when the path names another folder now (moved away and made anew, a
    // file system mounted or unmounted there).
    DirWatchPoll poll() override;
    void close();
    bool isOpen() const { return m_open; }

    bool needsRegularLooks() const override { return true; }
    // Nothing tells when a listing changed: it is looked at on a timer.
    void setReadyHandler(std::function<void()>) override {}
    void setReadyPaused(bool) override {}
    bool comparesListing() const override { return true; }
    bool mayBeWriting(const QByteArray& name) override;
    bool openSeen(const QByteArray&) const override { return false; }
    bool hasPendingChange() const override { return false; }
    // A listing drops nothing; its stability rule covers recent changes.
    bool writersUnknown(const QByteArray&) const override { return false; }
    void confirmNoWriter(const QByteArray&) override {}
    qint64 lastChangeNs(const QByteArray&) const override { return 0; }

    using Entry = ListingEntry;

private:
    bool m_open = false;
    QByteArray m_path;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    std::vector<Entry> m_entries; // sorted by name
    ListingStability m_stability;
};

// The entries of folder other than subfolders, sorted by name; false when
// the folder cannot be read.
bool readFolderListing(const QByteArray& folder, std::vector<ListingEntry>& entries);

} // namespace platform
