/*
 * Wraps a QSocketNotifier for each watched descriptor, so that the ready callback runs from Qt's
 * event loop while the descriptor has something to read. The caller of watch owns the result, and
 * destroying it ends the watching.
 */
#include "shell/qt/qt_readable_notifiers.h"

#include <QSocketNotifier>

#include <utility>

namespace
{

class QtReadableNotifier final : public platform::ReadableNotifier
{
public:
    QtReadableNotifier(int fd, std::function<void()> ready)
        : m_notifier(fd, QSocketNotifier::Read), m_ready(std::move(ready))
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] {
            // A copy: the call may destroy this notifier, and with it m_ready.
            const std::function<void()> ready = m_ready;
            if (ready)
                ready();
        });
    }
    // Pausing loses no data: bytes still unread when the notifier is enabled again make it fire
    // then.
    void setPaused(bool paused) override { m_notifier.setEnabled(!paused); }

private:
    QSocketNotifier m_notifier;
    std::function<void()> m_ready;
};

} // namespace

std::unique_ptr<platform::ReadableNotifier> QtReadableNotifiers::watch(int fd,
                                                                       std::function<void()> ready)
{
    return std::make_unique<QtReadableNotifier>(fd, std::move(ready));
}
