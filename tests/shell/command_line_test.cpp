// The command line's two switches.

#include "shell/qt/command_line.h"

#include <gtest/gtest.h>

namespace
{

// The switches are found as "/h" and "/m" inside an argument: "/data/home/in" hides because of
// "/home", and "/hm" holds no "/m". Failure boxes are on unless hidden is set without "/m"; "x/"
// and "h" do not join.
TEST(CommandLine, SwitchesAnywhereInEitherCase)
{
    const struct {
        QStringList arguments;
        bool hidden;
        bool messages;
    } cases[] = {
        {{}, false, true},           {{"/h"}, true, false},  {{"/H"}, true, false},
        {{"-x", "/h"}, true, false}, {{"/hm"}, true, false}, {{"/h", "/m"}, true, true},
        {{"/M", "/H"}, true, true},  {{"/m"}, false, true},  {{"/data/home/in"}, true, false},
        {{"x/", "h"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineOptions options = parseCommandLine(c.arguments);
        EXPECT_EQ(options.hidden, c.hidden);
        EXPECT_EQ(options.failureBoxes, c.messages);
    }
}

} // namespace
