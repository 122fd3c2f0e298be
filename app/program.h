#pragma once

// The program: the command line, the single-instance lock, the choice of
// display, and the application's run. Returns the process's exit status.
int runProgram(int argc, char** argv);
