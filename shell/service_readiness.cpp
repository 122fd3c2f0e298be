/*
 * Arranges for the service manager to hear of readiness once, on the watcher's first opened
 * signal. Connect before the folder opens; a failed notice goes to standard error and is not
 * repeated.
 */
#include "shell/service_readiness.h"

#include "platform/service_notify.h"
#include "shell/directory_watcher.h"

#include <cstdio>

void tellServiceManagerWhenOpen(DirectoryWatcher& watcher)
{
    QObject::connect(
        &watcher, &DirectoryWatcher::opened, &watcher,
        [] {
            if (const int error = platform::notifyServiceManager("READY=1"))
                std::fprintf(stderr,
                             "Pelorix: the service manager could not be told that the watch "
                             "is ready: %s\n",
                             qPrintable(qt_error_string(error)));
        },
        Qt::SingleShotConnection);
}
