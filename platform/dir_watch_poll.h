#pragma once

#include "platform/dir_watch_result.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

// Change detection by comparing listings of one folder: the names, sizes,
// modification times and modes of its entries other than subfolders. It
// serves where inotify sees nothing (changes made by other machines on a
// network file system) or cannot be had at all.
class ListingDirWatch
{
public:
    // Takes the first listing; false when the folder cannot be read.
    bool open(const QString& folder);
    // Lists the folder again and compares; lost when it cannot be read.
    DirWatchPoll poll();
    void close();
    bool isOpen() const { return m_open; }

    struct Entry {
        std::string name;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        uint32_t mode = 0;
        bool operator==(const Entry&) const = default;
    };

private:
    bool m_open = false;
    QByteArray m_path;
    std::vector<Entry> m_entries; // sorted by name
};

// The entries of folder other than subfolders, sorted by name; false when
// the folder cannot be read.
bool readFolderListing(const QByteArray& folder, std::vector<ListingDirWatch::Entry>& entries);

} // namespace platform
