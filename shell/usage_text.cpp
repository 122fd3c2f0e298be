#include "shell/usage_text.h"

#include "platform/app_identity.h"
#include "shell/command_line.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace
{

// The program's name as a command line types it.
constexpr std::string_view kCommand = "pelorix";
constexpr std::string_view kUsageLabel = "Usage:";
// The two ways to start it, after its name.
constexpr std::string_view kForms[] = {"[/h] [/m]", "--activity [N]", "--help | --version"};

constexpr UsageSwitch kSwitches[] = {
    {kHiddenSwitch, "run hidden: no window, watching starts at once"},
    {kMessagesSwitch, "with /h: still report failed copies in message boxes"},
    {"--activity [N]", "the last N activity records (20)", true},
    {kHelpSwitch, "this text", true},
    {kVersionSwitch, "the version", true},
};

// The paragraphs, a piece to each line they take on a terminal; a box
// joins the pieces with spaces. The summary follows the program's title.
constexpr std::string_view kSummary[] = {
    "watches one source folder and moves each file that arrives there",
    "into the destination folders bound to its extension.",
};
constexpr std::string_view kSwitchRule[] = {
    "The switches /h and /m are found anywhere on the command line, in",
    "either letter case.",
};

constexpr std::string_view kSettingsLabel = "Settings:";
constexpr std::string_view kErrorLogLabel = "Error log:";

// The verb before an answer's effect, in each form.
constexpr std::string_view kTerminalVerb = "print";
constexpr std::string_view kBoxVerb = "show";

std::string effectOf(const UsageSwitch& entry, std::string_view verb)
{
    if (!entry.answers)
        return std::string(entry.effect);
    return std::string(verb) + ' ' + std::string(entry.effect) + " and end";
}

std::vector<std::string> summaryPieces()
{
    std::vector<std::string> pieces(std::begin(kSummary), std::end(kSummary));
    pieces.front() = std::string(platform::kAppTitle) + ' ' + pieces.front();
    return pieces;
}

template <typename Pieces> std::string joined(const Pieces& pieces, std::string_view between)
{
    std::string text;
    for (const auto& piece : pieces) {
        if (!text.empty())
            text += between;
        text += piece;
    }
    return text;
}

std::string paddedTo(std::string_view text, std::size_t width)
{
    std::string padded(text);
    padded.resize(std::max(width, text.size()), ' ');
    return padded;
}

} // namespace

std::span<const UsageSwitch> usageSwitches()
{
    return kSwitches;
}

std::string terminalUsageText(const UsageLocations& locations, ManualPage manual)
{
    std::string text;
    // The forms one below the other, the names in one column.
    const std::string indent(kUsageLabel.size() + 1, ' ');
    for (std::size_t i = 0; i < std::size(kForms); ++i)
        text += (i == 0 ? std::string(kUsageLabel) + ' ' : indent) + std::string(kCommand) + ' ' +
                std::string(kForms[i]) + '\n';
    text += '\n' + joined(summaryPieces(), "\n") + "\n\n";

    std::size_t nameWidth = 0;
    for (const UsageSwitch& entry : kSwitches)
        nameWidth = std::max(nameWidth, entry.name.size());
    for (const UsageSwitch& entry : kSwitches)
        text += "  " + paddedTo(entry.name, nameWidth + 2) + effectOf(entry, kTerminalVerb) + '\n';
    text += '\n' + joined(kSwitchRule, "\n") + "\n\n";

    const std::size_t labelWidth = std::max(kSettingsLabel.size(), kErrorLogLabel.size()) + 1;
    text += paddedTo(kSettingsLabel, labelWidth) + locations.settingsFile + '\n';
    text += paddedTo(kErrorLogLabel, labelWidth) + locations.errorLog + '\n';
    if (manual == ManualPage::Installed)
        text += "\nSee man " + std::string(kCommand) + " for more.\n";
    return text;
}

std::string boxUsageText(const UsageLocations& locations)
{
    std::string text = std::string(kUsageLabel) + '\n';
    for (std::string_view form : kForms)
        text += std::string(kCommand) + ' ' + std::string(form) + '\n';
    text += '\n' + joined(summaryPieces(), " ") + "\n\n";
    // An en dash between a switch and its effect: a proportional font
    // keeps no columns.
    for (const UsageSwitch& entry : kSwitches)
        text += std::string(entry.name) + " \u2013 " + effectOf(entry, kBoxVerb) + '\n';
    text += '\n' + joined(kSwitchRule, " ") + "\n\n";
    text += std::string(kSettingsLabel) + ' ' + locations.settingsFile + '\n';
    text += std::string(kErrorLogLabel) + ' ' + locations.errorLog;
    return text;
}
