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
    options.hidden = line.find(kHiddenSwitch) != std::string::npos;
    options.failureBoxes = line.find(kMessagesSwitch) != std::string::npos || !options.hidden;
    options.help = holdsArgument(arguments, kHelpSwitch);
    options.version = holdsArgument(arguments, kVersionSwitch);
    return options;
}

std::string versionText(std::string_view version)
{
    return std::string(platform::kAppTitle) + ' ' + std::string(version) + '\n';
}
