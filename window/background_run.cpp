/*
 * Runs one callable on its own thread; m_result is written before the release store, so whoever
 * sees finished() true also sees the result.
 */
#include "window/background_run.h"

#include <utility>

BackgroundRun::~BackgroundRun()
{
    if (active())
        m_thread.join();
}

void BackgroundRun::start(std::function<std::int32_t()> work)
{
    m_finished.store(false, std::memory_order_relaxed);
    m_thread = std::thread([this, work = std::move(work)] {
        m_result = work();
        m_finished.store(true, std::memory_order_release);
    });
}

std::int32_t BackgroundRun::join()
{
    m_thread.join();
    return m_result;
}
