/*
 * Reads the time once, so that the calendar fields and the epoch milliseconds belong to the same
 * moment.
 */
#include "platform/linux/linux_local_clock.h"

#include <QDateTime>

LocalTime LinuxLocalClock::now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(),  date.day(),
            time.hour(), time.minute(), now.toMSecsSinceEpoch()};
}
