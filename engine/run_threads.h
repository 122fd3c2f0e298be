#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs the tasks at once, each on a thread of its own except the last,
// which runs on the calling thread, and returns when all have ended: one
// task makes no thread at all. A task whose thread cannot be made runs on
// the calling thread instead, before the last one and in list order, so a
// task that others wait for must come before them in the list. The first
// exception a task threw is thrown again once all have ended.
void runConcurrently(const std::vector<std::function<void()>>& tasks);

// Calls work(i) for each i below count on up to threads threads (the
// calling thread among them), each taking the next index when it is free.
// With one thread, or one index, it is a plain loop on the calling thread.
void forEachIndex(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t)>& work);
