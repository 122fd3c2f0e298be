#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform
{

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface
// thread: the handler only writes the number into a pipe, whose reading
// end a socket notifier watches. One instance at a time; the previous
// handlers come back when it is destroyed.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void drain();
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
