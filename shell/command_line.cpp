/*
 * Reads the arguments in two ways: the short switches are looked for inside one joined,
 * lower-cased line, the long ones must equal a whole argument. An argument that matches nothing is
 * passed over without an error.
 */
#include "shell/command_line.h"

#include "engine/ascii_text.h"
#include "platform/app_identity.h"

#include <algorithm>
#include <cstddef>
#include <optional>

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

// A count written in decimal digits alone; past the largest a journal
// could hold it is that largest.
std::optional<std::size_t> decimalCount(std::string_view text)
{
    constexpr std::size_t kLargest = 100'000'000;
    // all_of is true for an empty range, so without the first test "" would count as 0. A sign or
    // a space refuses the text too: "-5" gives nothing.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::size_t count = 0;
    for (const char digit : text) {
        count = count * 10 + std::size_t(digit - '0');
        // Tested after each digit, so count never passes 1'000'000'009 and cannot overflow,
        // however long the text is.
        if (count > kLargest)
            return kLargest;
    }
    return count;
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments)
{
    const std::string line = joinedLowerCase(arguments);
    CommandLineOptions options;
    options.hidden = line.find(kHiddenSwitch) != std::string::npos;
    // No switch gives boxes, "/h" alone none, "/h /m" a hidden run with boxes.
    options.failureBoxes = line.find(kMessagesSwitch) != std::string::npos || !options.hidden;
    options.help = holdsArgument(arguments, kHelpSwitch);
    options.version = holdsArgument(arguments, kVersionSwitch);
    const auto activity = std::find(arguments.begin(), arguments.end(), kActivitySwitch);
    options.activity = activity != arguments.end();
    // "--activity 5" gives 5; "--activity" at the end or before "x" keeps the default.
    if (options.activity && activity + 1 != arguments.end())
        if (const std::optional<std::size_t> count = decimalCount(*(activity + 1)))
            options.activityRecords = *count;
    return options;
}

std::string versionText(std::string_view version)
{
    return std::string(platform::kAppTitle) + ' ' + std::string(version) + '\n';
}
