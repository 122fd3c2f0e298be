// What the journal gets for runs of a table of outcomes (a file that waits
// over several runs is journalled when it starts waiting and when it
// moves), the lines' JSON, and reading lines that are no whole record.

#include "activity/activity_json.h"
#include "activity/activity_waits.h"

#include <gtest/gtest.h>

#include <optional>

namespace activity_records_test
{
namespace
{

// A fixed time lets the expected lines be spelled out in full.
constexpr char kTime[] = "2027-01-04T09:05:12+01:00";

// The base of the other helpers. The table's expected lines count on the size of 4096.
ActivityRecord outcome(std::string source, ActivityResult result)
{
    ActivityRecord record;
    record.time = kTime;
    record.source = std::move(source);
    record.size = 4096;
    record.result = result;
    return record;
}

// An empty backup, like an empty list of reached paths, leaves its field out of the line.
ActivityRecord moved(std::string source, std::vector<std::string> reached, std::string backup = {})
{
    ActivityRecord record = outcome(std::move(source), ActivityResult::Moved);
    record.reached = std::move(reached);
    record.backup = std::move(backup);
    return record;
}

// A default WaitDetail is written as "being-written", with neither holder nor process.
ActivityRecord waiting(std::string source, WaitDetail wait)
{
    ActivityRecord record = outcome(std::move(source), ActivityResult::Waiting);
    record.wait = std::move(wait);
    return record;
}

TEST(ActivityRecords, RunsGiveTheirLinesAndAWaitingFileTwoOnly)
{
    ActivityRecord failing = outcome("/in/b.dxf", ActivityResult::NotCopied);
    failing.reached = {"/out/b.dxf"};
    // The last value marks a failed backup. It is written as "backup":true for the second entry
    // and left out for the first, where it is false.
    failing.failed = {{"/share/b.dxf", "Permission denied", false},
                      {"/bak/b.dxf", "No space left on device", true}};
    ActivityRecord undeletable = outcome("/in/c.dxf", ActivityResult::CopiedNotDeleted);
    undeletable.reached = {"/out/c.dxf"};
    undeletable.deleteError = "Operation not permitted";
    // The values are the cause, the holder, its process number and the quiet time in milliseconds.
    // Empty and zero ones are left out of the line: the first detail gives holder and process, the
    // second just quietMs.
    const WaitDetail gimp{WaitCause::BeingWritten, "gimp", 4242, 0};
    const WaitDetail quiet{WaitCause::NotYetQuiet, "", 0, 1250};
    // Ends right before the source's value, so that an expected line goes on with the quoted path.
    const std::string head = std::string(R"({"time":")") + kTime + R"(","source":)";

    // Each inner list of runs is one pass over the source folder, while lines holds what all the
    // runs of a case add together. For /in/f.dxf the first run gives the waiting line, the second
    // adds just the other file's move, the third adds nothing although its wait detail differs,
    // and the fourth gives the move.
    const struct {
        const char* name;
        std::vector<std::vector<ActivityRecord>> runs;
        std::vector<std::string> lines;
    } cases[] = {
        {"all moved",
         {{moved("/in/a.dxf", {"/out/a.dxf", "/share/a.dxf"}, "/bak/a.dxf"),
           moved("/in/d.dxf", {"/out/d.dxf"})}},
         {head + R"("/in/a.dxf","size":4096,"result":"moved",)"
                 R"("reached":["/out/a.dxf","/share/a.dxf"],"backup":"/bak/a.dxf"})",
          head + R"("/in/d.dxf","size":4096,"result":"moved","reached":["/out/d.dxf"]})"}},
        {"one destination and the backup failing",
         {{failing}},
         {head + R"("/in/b.dxf","size":4096,"result":"not-copied","reached":["/out/b.dxf"],)"
                 R"("failed":[{"path":"/share/b.dxf","reason":"Permission denied"},)"
                 R"({"path":"/bak/b.dxf","reason":"No space left on device","backup":true}]})"}},
        {"a delete refused",
         {{undeletable}},
         {head + R"("/in/c.dxf","size":4096,"result":"copied-not-deleted",)"
                 R"("reached":["/out/c.dxf"],"deleteError":"Operation not permitted"})"}},
        {"a writer holding a file, then moving it",
         {{waiting("/in/e.dxf", gimp)},
          {waiting("/in/e.dxf", gimp)},
          {moved("/in/e.dxf", {"/out/e.dxf"})}},
         {head + R"("/in/e.dxf","size":4096,"result":"waiting","wait":"being-written",)"
                 R"("holder":"gimp","process":4242})",
          head + R"("/in/e.dxf","size":4096,"result":"moved","reached":["/out/e.dxf"]})"}},
        {"a file waiting over several runs, another moving meanwhile",
         {{waiting("/in/f.dxf", quiet)},
          {waiting("/in/f.dxf", quiet), moved("/in/a.dxf", {"/out/a.dxf"})},
          {waiting("/in/f.dxf", {})},
          {moved("/in/f.dxf", {"/out/f.dxf"})}},
         {head + R"("/in/f.dxf","size":4096,"result":"waiting","wait":"not-quiet","quietMs":1250})",
          head + R"("/in/a.dxf","size":4096,"result":"moved","reached":["/out/a.dxf"]})",
          head + R"("/in/f.dxf","size":4096,"result":"moved","reached":["/out/f.dxf"]})"}},
        {"a waiting file gone from the source folder waits anew when it is back",
         {{waiting("/in/g.dxf", {})}, {}, {waiting("/in/g.dxf", {})}},
         {head + R"("/in/g.dxf","size":4096,"result":"waiting","wait":"being-written"})",
          head + R"("/in/g.dxf","size":4096,"result":"waiting","wait":"being-written"})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One object serves all runs of a case, since it must remember which files already wait. A
        // new one per case keeps that memory from reaching the next. Empty runs are passed in as
        // well: the one between the two waits of /in/g.dxf is what makes the second wait count as
        // new.
        ActivityWaits waits;
        std::vector<std::string> lines;
        for (const std::vector<ActivityRecord>& runOutcomes : c.runs) {
            for (const ActivityRecord& record : waits.recordsToAppend(runOutcomes)) {
                const std::string line = encodedRecord(record);
                // The expected lines are spelled without a line break, so the last character is
                // cut off below. This makes sure that it is the break and not part of the record.
                ASSERT_EQ(line.back(), '\n');
                lines.push_back(line.substr(0, line.size() - 1));
                // Each line reads back as the record it was.
                EXPECT_EQ(decodedRecord(lines.back()), std::optional(record));
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ActivityRecords, TimesCarryTheirOffsetFromUtc)
{
    // The last number is the offset in minutes, and its sign applies to hours and minutes
    // together: -210 is 3 hours and 30 minutes behind, written -03:30, and 345 is 5 times 60 plus
    // 45, written +05:45. Zero is written +00:00.
    const struct {
        ActivityTime time;
        const char* text;
    } cases[] = {
        {{2027, 1, 4, 9, 5, 12, 60}, "2027-01-04T09:05:12+01:00"},
        {{2026, 12, 31, 23, 59, 59, 0}, "2026-12-31T23:59:59+00:00"},
        {{2027, 7, 1, 0, 0, 0, -210}, "2027-07-01T00:00:00-03:30"},
        {{2027, 7, 1, 6, 30, 5, 345}, "2027-07-01T06:30:05+05:45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(activityTimeText(c.time), c.text);
}

TEST(ActivityRecords, TextsAreEscapedAndReadBack)
{
    // A quote, a backslash, a line break, a control character, a letter
    // beyond ASCII and a byte that is not UTF-8 (written as the window
    // shows it).
    ActivityRecord record = moved("/in/\"a\\b\nc\x01\xC4\x8D\xE9.dxf", {});
    // The byte E9 would open a longer UTF-8 sequence, but a full stop follows, so it is written as
    // the four characters \xE9, whose backslash JSON then doubles. The valid letter before it
    // stays unescaped.
    const std::string line = encodedRecord(record);
    EXPECT_EQ(line, std::string(R"({"time":")") + kTime +
                        R"(","source":"/in/\"a\\b\nc\u0001č\\xE9.dxf","size":4096,)"
                        R"("result":"moved"})"
                        "\n");
    // The stray byte does not come back as a byte: reading gives the four characters that were
    // written for it, so the expected source is changed to match.
    record.source = "/in/\"a\\b\nc\x01\xC4\x8D\\xE9.dxf";
    EXPECT_EQ(decodedRecord(line), std::optional(record));
}

TEST(ActivityRecords, LinesThatAreNoWholeRecordAreSkipped)
{
    // Ends after the comma behind the source, so a row adds the remaining fields. Its first 20
    // characters break off inside the time.
    const std::string start = std::string(R"({"time":")") + kTime + R"(","source":"/in/a.dxf",)";
    ActivityRecord sized = outcome("/in/a.dxf", ActivityResult::Moved);
    sized.size = 5;
    ActivityRecord named = outcome("/in/\xC4\x8D\xF0\x9F\x98\x80/a.dxf", ActivityResult::Waiting);
    named.size = 0;
    // A record needs its source and a known result, and nothing but blanks may follow it. Unknown
    // fields are passed over but still have to be well formed: half a surrogate pair in "x" spoils
    // the whole line.
    const struct {
        std::string line;
        std::optional<ActivityRecord> record;
    } cases[] = {
        // Fields it does not know, of every kind, are passed over.
        {start + R"("future":{"x":[1,-2.5e3,{"y":null}],"z":true},"result":"moved","size":5})",
         sized},
        {start + R"("result":"moved","size":5})"
                 "\r",
         sized},
        {std::string(R"( { "time" : ")") + kTime +
             R"(", "source":"/in/\u010d\ud83d\ude00/a.dxf", "result":"waiting"} )",
         named},
        // Cut short by a kill, or not a record.
        {start + R"("result":"mo)", std::nullopt},
        {start.substr(0, 20), std::nullopt},
        {start + R"("result":"exploded"})", std::nullopt},
        {std::string(R"({"time":")") + kTime + R"(","result":"moved"})", std::nullopt},
        {start + R"("result":"moved"}{})", std::nullopt},
        {start + R"("result":"moved","size":-1})", std::nullopt},
        {start + R"("result":"moved","x":"\ud83d"})", std::nullopt},
        {"", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(decodedRecord(c.line), c.record);
    }
    // Of a text, its whole lines: the last one, without its line break,
    // may still be written.
    const std::string text =
        encodedRecord(sized) + "garbage\n" + encodedRecord(named) + start + R"("result":"moved"})";
    // The last piece would be a valid record by itself and is dropped just because no line break
    // ends it. The garbage line is skipped without losing the record after it.
    EXPECT_EQ(decodedRecords(text), (std::vector<ActivityRecord>{sized, named}));
}

} // namespace
} // namespace activity_records_test
