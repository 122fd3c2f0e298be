/*
 * Sends READY=1 to the service manager and, when that gives an error code, says the system's text
 * for it.
 */
#include "shell/qt/service_readiness.h"

#include "platform/linux/service_notify.h"
#include "shell/qt/message_box.h"

void tellServiceManagerReady()
{
    if (const int error = platform::notifyServiceManager("READY=1"))
        sayOnStandardError(
            QStringLiteral("the service manager could not be told that the watch is ready: ") +
            qt_error_string(error));
}
