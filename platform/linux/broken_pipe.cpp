/*
 * Installs an empty SIGPIPE handler for the whole process; SA_RESTART lets system calls it
 * interrupts resume where they can.
 */
#include "platform/linux/broken_pipe.h"

#include <csignal>

namespace platform
{
namespace
{

void onBrokenPipe(int) {}

} // namespace

bool surviveBrokenPipes()
{
    struct sigaction action {
    };
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGPIPE, &action, nullptr) == 0;
}

} // namespace platform
