#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

// Serves events (deferred deletes included) until condition holds or
// timeoutMs has passed; true when it held. GoogleTest does not see the
// failures of Qt's QTRY_* macros, so tests wait with this instead.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}
