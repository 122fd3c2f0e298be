#pragma once

namespace platform
{

// A write to a pipe whose reader has gone (standard error of a hidden run
// whose reader ended, say) then fails with EPIPE instead of ending the
// process with SIGPIPE; the message is dropped and the run goes on. A
// handler that does nothing is used rather than ignoring the signal, so
// programs started from here get the default action back at exec.
// Answers false when the handler could not be installed.
bool surviveBrokenPipes();

} // namespace platform
