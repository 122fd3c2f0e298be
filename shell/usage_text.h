#pragma once

#include <span>
#include <string>
#include <string_view>

// The usage "--help" gives, as data, and its forms: on standard output (a
// terminal, a Windows console, a redirection) and in a message box.

// Where the files the usage names are on this system, as shown to the user.
struct UsageLocations {
    std::string settingsFile;
    std::string errorLog;
};

// One switch of the usage.
struct UsageSwitch {
    std::string_view name;
    // What it does. For a switch that answers and ends the program, what
    // it gives: each form puts its own verb before it ("print", "show")
    // and " and end" after it.
    std::string_view effect;
    bool answers = false;
};

// The switches, in the order the usage lists them.
std::span<const UsageSwitch> usageSwitches();

// Whether the edition installs a manual page the usage may point to.
enum class ManualPage { Installed, Absent };

// The usage on standard output: lines of at most 72 columns, the switches
// and the locations in columns, and the pointer to the manual page when
// there is one.
std::string terminalUsageText(const UsageLocations& locations, ManualPage manual);

// The usage in a message box, which breaks long lines to its own width: a
// line to each paragraph, each form of the command and each switch.
std::string boxUsageText(const UsageLocations& locations);
