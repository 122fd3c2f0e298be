#pragma once

#include <QStringList>

// The two switches of the command line.
struct CommandLineOptions {
    // "/h": a hidden run that watches from the start and shows no window.
    bool hidden = false;
    // "/m", or any run that is not hidden: copy failures are shown in boxes.
    bool failureBoxes = true;
};

// Reads the switches from the arguments: found anywhere in them, in either
// letter case.
CommandLineOptions parseCommandLine(const QStringList& arguments);
