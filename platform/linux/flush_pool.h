#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{

// The threads on which one run's flushes wait for the disk: up to
// maxThreads at once, each made when a job finds no idle one, all kept
// until the pool ends. Jobs are started from one thread.
class FlushPool
{
public:
    explicit FlushPool(int maxThreads) : m_maxThreads(maxThreads) {}
    ~FlushPool();
    FlushPool(const FlushPool&) = delete;
    FlushPool& operator=(const FlushPool&) = delete;

    void start(std::function<void()> job);
    // Returns once every job started so far has ended.
    void waitForDone();

private:
    void work();

    const int m_maxThreads;
    std::mutex m_mutex; // guards what follows
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_jobs;
    int m_idle = 0;
    int m_running = 0;
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};

} // namespace platform
