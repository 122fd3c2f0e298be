#include "engine/run_progress_board.h"

#include <algorithm>

void RunProgressBoard::startRun()
{
    const std::lock_guard lock(m_mutex);
    m_shown = {};
    m_bytesDone = nullptr;
}

void RunProgressBoard::setFileCount(std::int32_t fileCount)
{
    const std::lock_guard lock(m_mutex);
    m_shown.fileCount = fileCount;
}

void RunProgressBoard::fileStarted(const std::filesystem::path& name, std::uint64_t bytesTotal,
                                   const std::atomic<std::uint64_t>* bytesDone)
{
    const std::lock_guard lock(m_mutex);
    m_shown.file = name;
    ++m_shown.fileNumber;
    m_shown.bytesTotal = bytesTotal;
    m_shown.bytesDone = 0;
    m_bytesDone = bytesDone;
}

void RunProgressBoard::endCounters()
{
    // Taken while the counter still exists: once this returns, no reader can be loading from it.
    const std::lock_guard lock(m_mutex);
    if (m_bytesDone != nullptr)
        m_shown.bytesDone = std::min(m_bytesDone->load(), m_shown.bytesTotal);
    m_bytesDone = nullptr;
}

RunProgress RunProgressBoard::now() const
{
    const std::lock_guard lock(m_mutex);
    RunProgress progress = m_shown;
    // A file that grew while it was copied may have written more than its
    // size said.
    if (m_bytesDone != nullptr)
        progress.bytesDone = std::min(m_bytesDone->load(), progress.bytesTotal);
    return progress;
}
