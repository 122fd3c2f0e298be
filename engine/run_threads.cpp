/*
 * Spreads work over threads and gathers them again before returning. forEachIndex turns its index
 * range into identical loops that draw from one atomic counter, and runConcurrently runs those
 * loops as its tasks.
 */
#include "engine/run_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

void runConcurrently(const std::vector<std::function<void()>>& tasks)
{
    std::mutex failureMutex;
    std::exception_ptr failure;
    // An exception must not leave a thread (that ends the program): it is
    // kept for the caller.
    const auto guarded = [&](const std::function<void()>& task) {
        try {
            task();
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<const std::function<void()>*> here;
    // Written as i + 1 because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
        try {
            threads.emplace_back(guarded, std::cref(tasks[i]));
        } catch (const std::system_error&) {
            here.push_back(&tasks[i]);
        }
    }
    if (!tasks.empty())
        here.push_back(&tasks.back());
    for (const std::function<void()>* task : here)
        guarded(*task);
    // Joined before the rethrow: destroying a joinable thread ends the program, and the threads
    // still use failure and its mutex.
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

void forEachIndex(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t)>& work)
{
    if (count == 0)
        return;
    std::atomic<std::size_t> next = 0;
    const std::function<void()> loop = [&] {
        // An exception from work ends only this loop; other threads go on taking the remaining
        // indexes.
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    runConcurrently(
        std::vector<std::function<void()>>(std::clamp<std::size_t>(threads, 1, count), loop));
}
