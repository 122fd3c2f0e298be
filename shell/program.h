#pragma once

#include <QString>
#include <QStringList>

class CopyEngine;
class MainWindow;

// Process-wide state of the program: the switches of the command line, the
// one copy engine, the main window, and the directory watcher's controls.

// The command line holds "/h": a hidden run.
extern bool bHidden;
// The command line holds "/m", or the run is not hidden: failure boxes show.
extern bool bMessages;
// The program has been asked to end without a question (a termination
// signal, or a hidden start that cannot go on): the close request then
// behaves as in a hidden run.
extern bool bQuitRequested;

// The one copy engine, created by the main window's load and released by
// its unload.
extern CopyEngine* gEngine;
// The main window, which the watcher reports changes to.
extern MainWindow* gMainWindow;

// Reads the switches from the arguments (anywhere, either letter case).
void parseCommandLine(const QStringList& arguments);

// Ends the run as soon as control is back in the event loop (or at once
// when none runs yet), with the given exit status and without a question.
void requestQuit(int exitStatus);
// The main window has unloaded: the program's run ends.
void mainWindowUnloaded();
// The program's run has no display: Main started it on the offscreen
// platform, and message boxes go to standard error.
bool runIsHeadless();

// The program: returns the process's exit status.
int runProgram(int argc, char** argv);
