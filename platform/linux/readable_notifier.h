#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform
{

// Calls a function from the event loop whenever a descriptor has something
// to read, so that its owner wakes only when there is something to look at.
// It must go before the descriptor is closed. The function may destroy the
// notifier.
class ReadableNotifier
{
public:
    ReadableNotifier(int fd, std::function<void()> ready);
    ~ReadableNotifier();
    ReadableNotifier(const ReadableNotifier&) = delete;
    ReadableNotifier& operator=(const ReadableNotifier&) = delete;

    // While paused nothing is called; once resumed, what came meanwhile
    // calls at once.
    void setPaused(bool paused);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_ready;
};

} // namespace platform
