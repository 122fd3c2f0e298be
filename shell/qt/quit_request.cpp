/*
 * Stores status and flag before asking Qt's event loops to exit.
 */
#include "shell/qt/quit_request.h"

#include <QCoreApplication>

void QuitRequest::request(int exitStatus)
{
    m_exitStatus = exitStatus;
    m_requested = true;
    QCoreApplication::exit(exitStatus);
}
