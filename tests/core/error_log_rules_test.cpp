// Error entries, the full list text and the error log's layout and update
// rules of a copy run, with a clock the tests set, on the edition's own
// files. The log file's own rules of each edition (line ends, the letter
// case of sections and keys) are tested in that edition's folder.

#include "core/copy_run_fixture.h"

namespace core_test
{
namespace error_log_rules_test
{

const std::string kA = "contents of a\n";

class ErrorLogRules : public CopyRunTest
{
protected:
    // One line of the log as a run writes it.
    std::string line(const std::string& text) const { return text + kLogLineEnd; }
    std::string failedLine(const char* relative) const
    {
        return line(text(path(relative)) + "=wasn't copy");
    }
};

TEST_F(ErrorLogRules, ExampleRunGivesFourLinesAndTwoEntries)
{
    writeIn("src", "a.dxf", kA);
    writeIn("src", "b.dxf", kA);
    // b.dxf cannot land in the backup folder: a folder holds its name.
    folder.folder("bak/b.dxf");
    engine.setBackupFolder(path("bak"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("missing"), "dxf");

    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.errorCount(), 2);
    EXPECT_EQ(logText(), line("[WHERE - 17.12.2024 09:05]") + failedLine("missing/a.dxf") +
                             line("[BACKUP - 17.12.2024 09:05]") + failedLine("bak/b.dxf"));
    const std::string first =
        engine.errorText(kMissingFolderError) + "- W - " + text(path("missing/a.dxf"));
    const std::string second =
        engine.errorText(kTargetIsAFolderError) + "- B - " + text(path("bak/b.dxf"));
    EXPECT_EQ(engine.errorReport(), "\n" + first + "\n" + second);
    EXPECT_EQ(engine.errorEntry(1), "");
    EXPECT_EQ(engine.errorEntry(2), "");
    EXPECT_EQ(entriesIn("src"), (std::vector<std::string>{"a.dxf", "b.dxf"}));
}

TEST_F(ErrorLogRules, SamePathInOneMinuteIsOneLineAndInTwoMinutesTwoSections)
{
    writeIn("src", "a.dxf", kA);
    engine.addDestination(path("missing"), "dxf");
    const std::string failed = failedLine("missing/a.dxf");

    EXPECT_EQ(engine.runCopy(), 1);
    now.msSinceEpoch += 30000; // half a minute later, the same minute
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(logText(), line("[WHERE - 17.12.2024 09:05]") + failed);

    now = {2024, 12, 17, 9, 6, now.msSinceEpoch + 30000};
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(logText(), line("[WHERE - 17.12.2024 09:05]") + failed +
                             line("[WHERE - 17.12.2024 09:06]") + failed);
}

TEST_F(ErrorLogRules, TwoListingsOfOneFileGiveTwoEntriesAndOneLine)
{
    writeIn("src", "A.DXF", kA);
    engine.addDestination(path("missing"), "dxf");
    engine.addDestination(path("missing"), "dxf");
    // Two listings (A.DXF is found by both searches), each failing twice,
    // but recorded only the first time per listing.
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(logText(), line("[WHERE - 17.12.2024 09:05]") + failedLine("missing/A.DXF"));
}

TEST_F(ErrorLogRules, StampUsesTwoDigitsAndTheTwentyFourHourClock)
{
    writeIn("src", "a.dxf", kA);
    engine.addDestination(path("missing"), "dxf");
    for (const int hour : {7, 19}) {
        now = {2025, 1, 5, hour, 3, 1736060580000 + std::int64_t(hour - 7) * 3600000};
        engine.runCopy();
    }
    const std::string failed = failedLine("missing/a.dxf");
    EXPECT_EQ(logText(), line("[WHERE - 05.01.2025 07:03]") + failed +
                             line("[WHERE - 05.01.2025 19:03]") + failed);
}

TEST_F(ErrorLogRules, UnwritableLogIsDroppedAndTheEntryStays)
{
    folder.file("log/file", "a file, not a folder");
    engine.setErrorLogPath(path("log/file/LogError.ini"));
    writeIn("src", "a.dxf", kA);
    engine.addDestination(path("missing"), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.errorCount(), 1);
    EXPECT_EQ(text(engine.errorLogPath()), text(path("log/file/LogError.ini")));
    EXPECT_EQ(contentOf(path("log/file")), "a file, not a folder");
}

} // namespace error_log_rules_test
} // namespace core_test
