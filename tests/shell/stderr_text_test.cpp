// What the program writes on standard error for a message: one
// "Pelorix: " line per line of the message, nothing in it able to make or
// break a line or steer a terminal.

#include "shell/qt/path_codec.h"
#include "shell/qt/stderr_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace stderr_text_test
{

TEST(StandardErrorText, EachLineOfTheMessageIsOneLine)
{
    const struct {
        QString message;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("Chybí informace!"), "Pelorix: Chybí informace!\n"},
        {QStringLiteral("Some files were not copied!\nNo such file - W - /out/a\\x0Ab\\\\c.dxf"),
         "Pelorix: Some files were not copied!\n"
         "Pelorix: No such file - W - /out/a\\x0Ab\\\\c.dxf\n"},
        // Control characters other than the message's line breaks.
        {QStringLiteral("a\tb\rc\x1b[31md\x7f"), "Pelorix: a\\x09b\\x0Dc\\x1B[31md\\x7F\n"},
        // A byte of a name that is not valid UTF-8 and came in unescaped.
        {platform::decodePath("/in/caf\xE9.dxf"), "Pelorix: /in/caf\\xE9.dxf\n"},
        {QStringLiteral("kůň 🐴"), "Pelorix: kůň 🐴\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::standardErrorText(c.message), c.written) << c.written.constData();
}

} // namespace stderr_text_test
