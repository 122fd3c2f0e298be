#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// One piece of work on a thread of its own, so that the event loop goes on
// while it runs: the copy run, which may take minutes for large files or
// slow shares. The owner starts it, looks whether it has finished from the
// event loop, and joins it to take its result; nothing else is shared.
class BackgroundRun
{
public:
    BackgroundRun() = default;
    // Waits for work still under way: the thread never outlives its owner.
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // Starts work on its thread; only when not active.
    void start(std::function<std::int32_t()> work);
    // Started and not joined yet.
    bool active() const { return m_thread.joinable(); }
    // The work has returned; join() takes its result without waiting.
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // Waits until the work has returned and gives its result.
    std::int32_t join();

private:
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
    std::int32_t m_result = 0;
};
