// The activity journal on real files of the edition's system: runs
// appended in one write each, the bound and its older generation, a line
// that a kill cut short, and a folder that cannot be written.

#include "activity/activity_journal.h"
#include "activity/activity_json.h"
#include "activity/run_journal.h"
#include "core/controller_fixture.h"

#ifdef _WIN32
#include "platform/windows/windows_error_texts.h"
#include "platform/windows/windows_journal_files.h"
using EditionJournalFiles = WindowsJournalFiles;
using EditionErrorTexts = WindowsErrorTexts;
#else
#include "platform/linux/linux_error_texts.h"
#include "platform/linux/linux_journal_files.h"
using EditionJournalFiles = LinuxJournalFiles;
using EditionErrorTexts = LinuxErrorTexts;
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace activity_journal_test
{
namespace
{

using core_test::TemporaryTree;

// The number goes into the source name, the destination name and the size, so a record read back
// can be told by its size alone. Numbers with the same count of digits encode to lines of equal
// length, which the test of the bound relies on.
ActivityRecord moved(int number)
{
    ActivityRecord record;
    record.time = "2027-01-04T09:05:12+01:00";
    record.source = "/in/file" + std::to_string(number) + ".dxf";
    record.size = std::uint64_t(number);
    record.reached = {"/out/file" + std::to_string(number) + ".dxf"};
    return record;
}

// Numbers the records upwards from first: run(13, 3) holds 13, 14 and 15.
std::vector<ActivityRecord> run(int first, int count)
{
    std::vector<ActivityRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(moved(first + i));
    return records;
}

// Reduces records to the numbers that moved() put into their sizes. The order is kept, so a
// comparison checks the order of the records as well as their presence.
std::vector<std::uint64_t> sizes(const std::vector<ActivityRecord>& records)
{
    std::vector<std::uint64_t> numbers;
    for (const ActivityRecord& record : records)
        numbers.push_back(record.size);
    return numbers;
}

// Read in binary, so that line breaks are compared as the bytes on disk. A file that cannot be
// opened gives an empty string.
std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ActivityJournal, AppendsRunsAndReadsTheLastRecordsOldestFirst)
{
    const TemporaryTree tree;
    EditionJournalFiles files;
    // The folder, whose name is no ASCII, is made at the first write.
    ActivityJournal journal(files, tree.root() / std::filesystem::path(u8"stav činnosti") / "RZ");
    // With nothing written yet, reading gives no records, and an empty run succeeds without making
    // the file.
    EXPECT_TRUE(journal.readLast(5).empty());
    EXPECT_FALSE(journal.append({}).error.failed());
    EXPECT_FALSE(std::filesystem::exists(journal.currentPath()));

    const ActivityJournal::Written written = journal.append(run(1, 3));
    EXPECT_FALSE(written.error.failed());
    EXPECT_EQ(written.path, journal.currentPath());
    EXPECT_TRUE(std::filesystem::is_regular_file(journal.currentPath()));
    EXPECT_FALSE(journal.append(run(4, 2)).error.failed());
    // Two appends leave the same bytes as five encoded records in a row: nothing marks where one
    // run ends and the next begins.
    EXPECT_EQ(contents(journal.currentPath()),
              encodedRecord(moved(1)) + encodedRecord(moved(2)) + encodedRecord(moved(3)) +
                  encodedRecord(moved(4)) + encodedRecord(moved(5)));
    EXPECT_EQ(sizes(journal.readLast(100)), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    // The limit counts from the newest record, but the answer still runs oldest first: 4 before 5.
    EXPECT_EQ(sizes(journal.readLast(2)), (std::vector<std::uint64_t>{4, 5}));
    EXPECT_TRUE(journal.readLast(0).empty());
}

TEST(ActivityJournal, KeepsOneOlderGenerationBeyondItsBound)
{
    const TemporaryTree tree;
    EditionJournalFiles files;
    // The number stands in the line three times, so this length holds for two-digit numbers. The
    // test therefore stays within 10 to 22.
    const std::uint64_t line = encodedRecord(moved(10)).size();
    // Room for four records of this length.
    ActivityJournal journal(files, tree.root(), 4 * line);
    ASSERT_FALSE(journal.append(run(10, 3)).error.failed());
    EXPECT_FALSE(std::filesystem::exists(journal.olderPath()));
    // Three more would pass the bound: the three before become the older
    // generation.
    ASSERT_FALSE(journal.append(run(13, 3)).error.failed());
    // Three lines and three more make six, beyond the four allowed, so 10 to 12 moved to the older
    // file before the write. Reading joins both files: the last four are 12 from the older one and
    // 13 to 15 from the current one.
    EXPECT_EQ(sizes(journal.readLast(100)), (std::vector<std::uint64_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(std::filesystem::file_size(journal.currentPath()), 3 * line);
    EXPECT_EQ(sizes(journal.readLast(4)), (std::vector<std::uint64_t>{12, 13, 14, 15}));
    // One more fits; then a run larger than the bound replaces the older
    // generation and stands whole in a file of its own.
    ASSERT_FALSE(journal.append(run(16, 1)).error.failed());
    // Record 16 filled the current file to exactly four lines without a change of generation. This
    // run then pushes 13 to 16 into the older file, and 10 to 12 are lost. Had 16 already caused a
    // change, 13 to 15 would be missing below.
    ASSERT_FALSE(journal.append(run(17, 6)).error.failed());
    EXPECT_EQ(std::filesystem::file_size(journal.currentPath()), 6 * line);
    EXPECT_EQ(sizes(journal.readLast(100)),
              (std::vector<std::uint64_t>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
}

TEST(ActivityJournal, SkipsALineThatAKillCutShortAndKeepsTheNextRunWhole)
{
    const TemporaryTree tree;
    EditionJournalFiles files;
    ActivityJournal journal(files, tree.root());
    ASSERT_FALSE(journal.append(run(1, 2)).error.failed());
    const std::string whole = encodedRecord(moved(3));
    {
        // Written past the journal, half a record without its line break. The block closes the
        // file, so the bytes are on disk before the journal reads them.
        std::ofstream file(journal.currentPath(), std::ios::binary | std::ios::app);
        file << whole.substr(0, whole.size() / 2);
    }
    EXPECT_EQ(sizes(journal.readLast(10)), (std::vector<std::uint64_t>{1, 2}));
    ASSERT_FALSE(journal.append(run(4, 1)).error.failed());
    // Record 4 would be unreadable if it had been joined to the half line before it. Record 3
    // stays lost.
    EXPECT_EQ(sizes(journal.readLast(10)), (std::vector<std::uint64_t>{1, 2, 4}));
}

TEST(ActivityJournal, AFolderThatCannotBeMadeAnswersTheSystemsReason)
{
    const TemporaryTree tree;
    EditionJournalFiles files;
    // A file holds the name of a folder above the journal's.
    const std::filesystem::path blocker = tree.file("state", "RZ");
    ActivityJournal journal(files, blocker / "journal");
    const ActivityJournal::Written written = journal.append(run(1, 1));
    ASSERT_TRUE(written.error.failed());
    // The wording differs between systems, so the test asks just for some text.
    EXPECT_FALSE(EditionErrorTexts().message(written.error.code()).empty());
    // The path is given even when the write failed, so a caller can name the file concerned.
    // Reading from the same place gives no records.
    EXPECT_EQ(written.path, blocker / "journal" / "activity.jsonl");
    EXPECT_TRUE(journal.readLast(10).empty());
}

TEST(RunJournal, StampsEachRunsRecordsWithTheLocalTimeAndItsOffset)
{
    const TemporaryTree tree;
    EditionJournalFiles files;
    RunJournal journal(files, tree.root());
    // A waiting record without a time, which the journal has to fill in. The other record brings
    // its own time, which must stay as it is.
    ActivityRecord held = moved(1);
    held.time.clear();
    held.reached.clear();
    held.result = ActivityResult::Waiting;
    ActivityRecord stamped = moved(2);
    ASSERT_FALSE(journal.recordRun({held, stamped}).error.failed());
    // The file that goes on waiting adds nothing.
    ASSERT_FALSE(journal.recordRun({held}).error.failed());
    const std::vector<ActivityRecord> records = journal.journal().readLast(10);
    ASSERT_EQ(sizes(records), (std::vector<std::uint64_t>{1, 2}));
    // The time comes from the clock, so its form is checked, not its value. The offset is required
    // in digits: a closing Z would not match.
    EXPECT_TRUE(std::regex_match(records[0].time,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << records[0].time;
    EXPECT_EQ(records[1].time, stamped.time);
}

} // namespace
} // namespace activity_journal_test
