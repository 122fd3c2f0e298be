/*
 * Carries termination signals from the signal handler to the event loop through a pipe. The
 * constructor opens the pipe, installs the handlers and watches the reading end; drain then turns
 * the bytes into the received signal. Pipe and former handlers are globals, because a handler is
 * given no object to work on.
 */
#include "shell/qt/signal_watch.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

int gPipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> gPrevious{};

void onSignal(int signalNumber)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full the program is already told.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // An open pipe belongs to another live instance; this one then stays inactive.
    if (gPipe[0] >= 0 || pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {
        };
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, &gPrevious[i]);
    }
    m_notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The handlers go back before the pipe closes, so that no signal writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TerminationSignals::drain()
{
    unsigned char byte = 0;
    int last = 0;
    // Empties the pipe, so signals that piled up give one received, with the last number.
    while (::read(gPipe[0], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit received(last);
}

} // namespace platform
