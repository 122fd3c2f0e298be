// Termination signals reach the event loop as a Qt signal, and the previous
// handlers come back afterwards.

#include "shell/qt/signal_watch.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace signal_watch_test
{

TEST(TerminationSignals, EachSignalArrivesInTheEventLoop)
{
    platform::TerminationSignals signals_;
    // Must stop the test here: without the handlers in place, the SIGTERM raised below would by
    // default end the whole test process.
    ASSERT_TRUE(signals_.isActive());
    QSignalSpy spy(&signals_, &platform::TerminationSignals::received);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        spy.clear();
        // raise() returns only after the handler has run, so a spy still empty shows that delivery
        // waits for the event loop.
        ASSERT_EQ(raise(number), 0);
        EXPECT_TRUE(spy.isEmpty()) << "nothing happens inside the handler";
        ASSERT_TRUE(spy.wait(5000)) << number;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), number);
    }
}

TEST(TerminationSignals, OnlyOneWatcherAndThePreviousHandlersReturn)
{
    struct sigaction before {
    };
    // With a null new action, sigaction only reads the current one.
    sigaction(SIGTERM, nullptr, &before);
    {
        platform::TerminationSignals first;
        platform::TerminationSignals second;
        EXPECT_TRUE(first.isActive());
        EXPECT_FALSE(second.isActive());
    }
    struct sigaction after {
    };
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // The limit is one watcher at a time, not one per process: with both gone, a new one becomes
    // active.
    platform::TerminationSignals again;
    EXPECT_TRUE(again.isActive());
}

} // namespace signal_watch_test
