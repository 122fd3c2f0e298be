/*
 * Stores the status and the request before telling the loop to quit.
 */
#include "shell/windows/loop_quit_request.h"

#include "shell/windows/event_loop.h"

void LoopQuitRequest::request(int exitStatus)
{
    m_exitStatus = exitStatus;
    m_requested = true;
    m_loop.quit(exitStatus);
}
