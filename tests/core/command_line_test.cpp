// The command line's switches, and the text --version prints.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Runs tables of argument lists through parseCommandLine and compares the options it returns,
// first the switches and then the count after --activity. joined() labels each row, so a failure
// shows the arguments that caused it. The last test checks the version text alone.
std::string joined(const std::vector<std::string>& arguments)
{
    // The brackets keep the borders visible: "x/" and "h" give "[x/][h]", which differs from the
    // single argument "[x/h]".
    std::string line;
    for (const std::string& argument : arguments)
        line += "[" + argument + "]";
    return line;
}

TEST(CommandLine, SwitchesAnywhereInEitherCaseAndTheAnswersOnlyAsWholeArguments)
{
    const struct {
        std::vector<std::string> arguments;
        bool hidden;
        // True unless /h is found without /m. Both are also found inside an argument, so
        // "/data/home/in" hides because of its "/h", but not across two arguments, as "x/" and "h"
        // show.
        bool messages;
        bool help;
        bool version;
    } cases[] = {
        {{}, false, true, false, false},
        {{"/h"}, true, false, false, false},
        {{"/H"}, true, false, false, false},
        {{"-x", "/h"}, true, false, false, false},
        {{"/hm"}, true, false, false, false},
        {{"/h", "/m"}, true, true, false, false},
        {{"/M", "/H"}, true, true, false, false},
        {{"/m"}, false, true, false, false},
        {{"/data/home/in"}, true, false, false, false},
        {{"x/", "h"}, false, true, false, false},
        {{"--help"}, false, true, true, false},
        {{"--version"}, false, true, false, true},
        {{"--version", "--help"}, false, true, true, true},
        {{"/h", "--help"}, true, false, true, false},
        // Only the exact spellings: "/h" keeps its meaning, and nothing
        // else is taken for a question.
        {{"-h"}, false, true, false, false},
        {{"-V"}, false, true, false, false},
        {{"--HELP"}, false, true, false, false},
        {{"--help=x"}, false, true, false, false},
        {{"x--version"}, false, true, false, false},
        {{"--help/m"}, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLineOptions options = parseCommandLine(c.arguments);
        EXPECT_EQ(options.hidden, c.hidden);
        EXPECT_EQ(options.failureBoxes, c.messages);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
    }
}

TEST(CommandLine, ActivityTakesTheCountThatFollowsIt)
{
    const struct {
        std::vector<std::string> arguments;
        bool activity;
        // Stays 20 unless a whole number directly follows --activity. "-5" and "5x" are no counts,
        // 0 is one, and a number too large is held at 100,000,000.
        std::size_t records;
    } cases[] = {
        {{}, false, 20},
        {{"--activity"}, true, 20},
        {{"--activity", "5"}, true, 5},
        {{"/h", "--activity", "0"}, true, 0},
        {{"--activity", "-5"}, true, 20},
        {{"--activity", "5x"}, true, 20},
        {{"--activity", "99999999999999999999999"}, true, 100'000'000},
        {{"5", "--activity"}, true, 20},
        {{"--activity=5"}, false, 20},
        {{"--ACTIVITY"}, false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const CommandLineOptions options = parseCommandLine(c.arguments);
        EXPECT_EQ(options.activity, c.activity);
        // Checked in the rows without --activity too: there the count keeps its default, even for
        // "--activity=5".
        EXPECT_EQ(options.activityRecords, c.records);
    }
}

TEST(CommandLine, VersionIsTheTitleAndTheNumber)
{
    // The line end is part of the text.
    EXPECT_EQ(versionText("1.2.3"), "Pelorix 1.2.3\n");
}

} // namespace
