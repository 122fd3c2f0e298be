/*
 * Turns the arguments into options and builds the texts for --help and --version. The slash
 * switches are searched for in one joined, lower-case line, while the long options are compared
 * with each argument as given. Nothing is printed or ended here; the caller acts on the options
 * and texts.
 */
#include "shell/command_line.h"

#include "engine/ascii_text.h"
#include "platform/app_identity.h"

#include <algorithm>
#include <cstddef>

namespace
{

std::string joinedLowerCase(const std::vector<std::string>& arguments)
{
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The space keeps neighbours apart: "/" followed by "h" gives "/ h", which does not match
        // "/h".
        if (i > 0)
            line += ' ';
        line += arguments[i];
    }
    std::transform(line.begin(), line.end(), line.begin(), asciiLower);
    return line;
}

bool holdsArgument(const std::vector<std::string>& arguments, std::string_view wanted)
{
    return std::find(arguments.begin(), arguments.end(), wanted) != arguments.end();
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments)
{
    const std::string line = joinedLowerCase(arguments);
    CommandLineOptions options;
    // A plain substring search: "/H" matches after lowering, and so does "/home/in". "/hm" sets
    // hidden but does not count as "/m".
    options.hidden = line.find("/h") != std::string::npos;
    // Depends on hidden, so it must come after it. No switch gives boxes, "/h" alone gives none,
    // and "/h /m" gives them again.
    options.failureBoxes = line.find("/m") != std::string::npos || !options.hidden;
    // Looks at the original arguments, not the lowered line, so "--HELP" does not count. Both this
    // and version may be set together.
    options.help = holdsArgument(arguments, "--help");
    options.version = holdsArgument(arguments, "--version");
    return options;
}

std::string usageText(const UsageLocations& locations)
{
    // Starting from a std::string makes each + below join text.
    return std::string("Usage: pelorix [/h] [/m]\n"
                       "       pelorix --help | --version\n"
                       "\n") +
           platform::kAppTitle +
           " watches one source folder and moves each file that arrives there\n"
           "into the destination folders bound to its extension.\n"
           "\n"
           "  /h         run hidden: no window, watching starts at once\n"
           "  /m         with /h: still report failed copies in message boxes\n"
           "  --help     print this text and end\n"
           "  --version  print the version and end\n"
           "\n"
           "The switches /h and /m are found anywhere on the command line, in\n"
           "either letter case.\n"
           "\n"
           "Settings:  " +
           locations.settingsFile + "\nError log: " + locations.errorLog +
           "\n"
           "\n"
           "See man pelorix for more.\n";
}

std::string versionText(std::string_view version)
{
    return std::string(platform::kAppTitle) + ' ' + std::string(version) + '\n';
}
