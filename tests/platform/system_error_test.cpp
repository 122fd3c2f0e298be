/*
 * Checks what errorText() gives for three kinds of code: the system's own, numbers that stand for
 * no error, and the program's codes. A text ends with a line break, while a code without one gives
 * an empty string.
 */
#include "shell/qt/qt_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace system_error_test
{

TEST(SystemError, SystemCodesGiveTheSystemTextWithALineBreak)
{
    for (int code : {ENOENT, EACCES, ENOSPC, EROFS, EISDIR}) {
        const QString text = platform::errorText(code);
        EXPECT_EQ(text, QString::fromLocal8Bit(strerror(code)) + QLatin1Char('\n')) << code;
    }
    // Zero counts as a system code and gets its text, not an empty one.
    EXPECT_EQ(platform::errorText(0), QString::fromLocal8Bit(strerror(0)) + QLatin1Char('\n'));
}

TEST(SystemError, CodesWithoutTextGiveNothing)
{
    // For unknown numbers strerror() makes up a text such as "Unknown error 4000", which must not
    // come through.
    for (int code : {-1, 4000, 99999, platform::kOwnErrorBase, platform::kOwnErrorBase + 1000})
        EXPECT_EQ(platform::errorText(code), QString()) << code;
}

TEST(SystemError, OwnCodesHaveTextsOfTheirOwn)
{
    const int codes[] = {
        platform::kErrSymbolicLink,
        platform::kErrNamedPipe,
        platform::kErrSocket,
        platform::kErrDevice,
        platform::kErrNotRegularFile,
        platform::kErrOpenForWriting,
        platform::kErrChangedDuringCopy,
        platform::kErrSameFile,
        platform::kErrShortCopy,
        platform::kErrFolderNotSet,
        platform::kErrReplacedBeforeCopy,
    };
    QStringList seen;
    for (int code : codes) {
        const QString text = platform::errorText(code);
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n'))) << code;
        // The size includes the line break, so at least ten characters stand before it.
        EXPECT_GT(text.size(), 10) << code;
        EXPECT_FALSE(seen.contains(text)) << code;
        seen << text;
    }
}

} // namespace system_error_test
