// Placeholder: process-wide state and the program's entry.
#include "shell/module1.h"

#include <QStringList>

bool bHidden = false;
bool bMessages = true;
bool bWatching = false;
clsqolm* gEngine = nullptr;
frmhlavni* gMainWindow = nullptr;

// Leaves bHidden false and bMessages true whatever the arguments hold.
void ParseCommandLine(const QStringList&) {}
// Both arguments are ignored; only bWatching changes.
void StartWatch(const QString&, bool)
{
    bWatching = true;
}
void StopWatch()
{
    bWatching = false;
}
int Main(int, char**)
{
    return 0;
}
