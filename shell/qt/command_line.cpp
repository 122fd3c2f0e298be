/*
 * Joins the arguments into one line and derives both options from substring searches, the second
 * depending on the first.
 */
#include "shell/qt/command_line.h"

CommandLineOptions parseCommandLine(const QStringList& arguments)
{
    const QString line = arguments.join(QLatin1Char(' '));
    CommandLineOptions options;
    options.hidden = line.contains(QLatin1String("/h"), Qt::CaseInsensitive);
    options.failureBoxes =
        line.contains(QLatin1String("/m"), Qt::CaseInsensitive) || !options.hidden;
    return options;
}
