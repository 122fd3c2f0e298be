// The usage --help gives, from one table: on standard output (a Linux
// terminal, a Windows console) and in a Windows message box.

#include "shell/usage_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

const UsageLocations kLinux{"/home/u/.config/RZ.ini", "/opt/p/caf\\xE9/LogError.ini"};
const UsageLocations kWindows{
    "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\RZ\\RZQOLM",
    "C:\\Users\\u\\AppData\\Local\\Pelorix\\LogError.ini"};

TEST(UsageText, UsageNamesTheSwitchesAndTheLocationsGiven)
{
    const std::string usage = terminalUsageText(kLinux, ManualPage::Installed);
    EXPECT_EQ(usage.rfind("Usage: pelorix [/h] [/m]\n", 0), 0u) << usage;
    for (const char* fact :
         {"  /h ", "  /m ", "  --activity [N] ", "  --help ", "  --version ",
          "\nSettings:  /home/u/.config/RZ.ini\n", "\nError log: /opt/p/caf\\xE9/LogError.ini\n"})
        EXPECT_NE(usage.find(fact), std::string::npos) << fact << "\n" << usage;
    EXPECT_EQ(usage.back(), '\n');
}

// What a terminal shows, line for line: scripts and readers of earlier
// versions see the same text.
TEST(UsageText, TheTerminalKeepsItsLines)
{
    EXPECT_EQ(terminalUsageText(kLinux, ManualPage::Installed),
              "Usage: pelorix [/h] [/m]\n"
              "       pelorix --activity [N]\n"
              "       pelorix --help | --version\n"
              "\n"
              "Pelorix watches one source folder and moves each file that arrives there\n"
              "into the destination folders bound to its extension.\n"
              "\n"
              "  /h              run hidden: no window, watching starts at once\n"
              "  /m              with /h: still report failed copies in message boxes\n"
              "  --activity [N]  print the last N activity records (20) and end\n"
              "  --help          print this text and end\n"
              "  --version       print the version and end\n"
              "\n"
              "The switches /h and /m are found anywhere on the command line, in\n"
              "either letter case.\n"
              "\n"
              "Settings:  /home/u/.config/RZ.ini\n"
              "Error log: /opt/p/caf\\xE9/LogError.ini\n"
              "\n"
              "See man pelorix for more.\n");
    // Without a manual page (a Windows console) the text ends with the
    // locations.
    const std::string console = terminalUsageText(kWindows, ManualPage::Absent);
    EXPECT_EQ(console.find("man "), std::string::npos) << console;
    EXPECT_TRUE(console.ends_with("\nError log: " + kWindows.errorLog + "\n")) << console;
    // Every line but the locations' fits 72 columns.
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(kWindows.settingsFile) == std::string::npos &&
            line.find(kWindows.errorLog) == std::string::npos) {
            EXPECT_LE(line.size(), 72u) << line;
        }
    }
}

// A box breaks lines to its own width: no break inside a paragraph, a line
// to each switch, and no manual page to point to.
TEST(UsageText, TheBoxHasALineToEachParagraphAndSwitch)
{
    EXPECT_EQ(boxUsageText(kWindows),
              "Usage:\n"
              "pelorix [/h] [/m]\n"
              "pelorix --activity [N]\n"
              "pelorix --help | --version\n"
              "\n"
              "Pelorix watches one source folder and moves each file that arrives there into "
              "the destination folders bound to its extension.\n"
              "\n"
              "/h \u2013 run hidden: no window, watching starts at once\n"
              "/m \u2013 with /h: still report failed copies in message boxes\n"
              "--activity [N] \u2013 show the last N activity records (20) and end\n"
              "--help \u2013 show this text and end\n"
              "--version \u2013 show the version and end\n"
              "\n"
              "The switches /h and /m are found anywhere on the command line, in either letter "
              "case.\n"
              "\n"
              "Settings: HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\RZ\\RZQOLM\n"
              "Error log: C:\\Users\\u\\AppData\\Local\\Pelorix\\LogError.ini");
}

} // namespace
