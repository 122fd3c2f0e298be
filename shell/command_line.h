#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The switches, as the command line spells them.
inline constexpr std::string_view kHiddenSwitch = "/h";
inline constexpr std::string_view kMessagesSwitch = "/m";
inline constexpr std::string_view kHelpSwitch = "--help";
inline constexpr std::string_view kVersionSwitch = "--version";
inline constexpr std::string_view kActivitySwitch = "--activity";
// How many records "--activity" prints when no count follows it.
inline constexpr std::size_t kDefaultActivityRecords = 20;

// What the command line asks for. Both editions read it by the same rules.
struct CommandLineOptions {
    // "/h": a hidden run that watches from the start and shows no window.
    bool hidden = false;
    // "/m", or any run that is not hidden: copy failures are shown in boxes.
    bool failureBoxes = true;
    // "--help": print the usage and end, without starting.
    bool help = false;
    // "--version": print the version and end, without starting.
    bool version = false;
    // "--activity [N]": print the last N records of the activity journal
    // (activityRecords, the default unless a number follows) and end, without
    // starting; beside a running instance too.
    bool activity = false;
    std::size_t activityRecords = kDefaultActivityRecords;
};

// Reads the switches from the arguments (without the program's own name),
// each a UTF-8 text or the system's bytes. "/h" and "/m" are found anywhere
// in the arguments joined by spaces, in either letter case, so a path
// written with forward slashes counts too. "--help" and "--version" count
// only as whole arguments, spelled exactly so, and so does "--activity",
// whose count is the next argument when that is a number of decimal digits
// (one too large for any journal counts as the largest).
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments);

// The text "--version" prints, for the version number given.
std::string versionText(std::string_view version);
