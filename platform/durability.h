#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace platform
{

// Puts the copies of one run on stable storage with one flush per file
// system instead of one per file: a flush per file would cost more than the
// copy of a small file itself.
//
// Call watchFolder for each folder the run will copy into before it
// copies, so that a write error the system meets in the background between
// then and flush() is reported too. flush() syncs each file system (file
// data and directory entries) once.
class DurabilityBatch
{
public:
    DurabilityBatch() = default;
    ~DurabilityBatch();
    DurabilityBatch(const DurabilityBatch&) = delete;
    DurabilityBatch& operator=(const DurabilityBatch&) = delete;

    void watchFolder(const QString& folder);
    // A copy landed on this file system (device of the copied file), in
    // this folder.
    void noteCopy(quint64 device, const QString& folder);
    // Flushes every noted file system; answers the devices whose flush
    // failed, with the error of each.
    QHash<quint64, int> flush();

private:
    QHash<quint64, int> m_handles; // device -> open descriptor of a folder on it
    QSet<quint64> m_used;
};

} // namespace platform
