/*
 * Runs queued jobs on threads that start() adds as needed; each loops in work(), sharing queue and
 * counters under one mutex.
 */
#include "platform/linux/flush_pool.h"

namespace platform
{

FlushPool::~FlushPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void FlushPool::start(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // Counts queued jobs too, so waitForDone() also waits for those.
        ++m_running;
        // A thread of its own unless an idle one is left for it.
        if (int(m_jobs.size()) > m_idle && int(m_threads.size()) < m_maxThreads) {
            m_threads.emplace_back([this] { work(); });
            return;
        }
    }
    m_wake.notify_one();
}

void FlushPool::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
}

void FlushPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        // Until here a woken thread counts as idle and its job as queued: a second job makes 2 >
        // 1, so start() adds a thread.
        --m_idle;
        // Empty only when ending: jobs still queued run before the thread leaves.
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
        if (--m_running == 0)
            m_done.notify_all();
    }
}

} // namespace platform
