#pragma once

#include <string>
#include <vector>

// The program: the command line, the single-instance mutex, the desktop's
// checks, and the application's run. Returns the process's exit status.
int runProgram(const std::vector<std::wstring>& arguments);
