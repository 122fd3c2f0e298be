#pragma once

#include "engine/copy_progress.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>

// Where the run under way stands, for another thread to read. The run's
// threads post each file here when its first copy starts, and count the
// bytes of its copies in a counter of the file's own, which the board
// reads when asked: posting costs one short lock per file, counting one
// atomic addition per piece of a copy.
class RunProgressBoard
{
public:
    // A run starts; it lists its files next.
    void startRun();
    void setFileCount(std::int32_t fileCount);
    // The first copy of a file starts. bytesDone counts what its copies
    // have written; it must stay valid until the next file is posted or
    // the run's counters go (endCounters).
    void fileStarted(const std::filesystem::path& name, std::uint64_t bytesTotal,
                     const std::atomic<std::uint64_t>* bytesDone);
    // The counters of the run's files are about to go: the figures are
    // kept as they stand.
    void endCounters();

    RunProgress now() const;

private:
    mutable std::mutex m_mutex;
    RunProgress m_shown;
    const std::atomic<std::uint64_t>* m_bytesDone = nullptr;
};
