#include "platform/linux/readable_notifier.h"

#include <QSocketNotifier>

#include <utility>

namespace platform
{

ReadableNotifier::ReadableNotifier(int fd, std::function<void()> ready)
    : m_notifier(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)),
      m_ready(std::move(ready))
{
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        // A copy: the call may destroy this notifier, and with it m_ready.
        const std::function<void()> ready = m_ready;
        if (ready)
            ready();
    });
}

ReadableNotifier::~ReadableNotifier() = default;

void ReadableNotifier::setPaused(bool paused)
{
    m_notifier->setEnabled(!paused);
}

} // namespace platform
