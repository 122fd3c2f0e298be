#pragma once

#include <functional>
#include <memory>

namespace platform
{

// Calls a function from the event loop whenever a descriptor has something
// to read, so that its owner wakes only when there is something to look at.
// It must go before the descriptor is closed. The function may destroy the
// notifier.
class ReadableNotifier
{
public:
    virtual ~ReadableNotifier() = default;
    // While paused nothing is called; once resumed, what came meanwhile
    // calls at once.
    virtual void setPaused(bool paused) = 0;
};

// Makes the notifiers of one event loop (the application's, at the loop's
// edge).
class ReadableNotifiers
{
public:
    virtual ~ReadableNotifiers() = default;
    virtual std::unique_ptr<ReadableNotifier> watch(int fd, std::function<void()> ready) = 0;
};

} // namespace platform
