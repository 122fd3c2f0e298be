// Copies into different folders are made on threads of their own, and
// each file's backup copy once, before its destination copies. The outcome
// is still the one a run on one thread gives, on the edition's own files:
// the same files land, the same failures are recorded in the same order (in
// the error list and in the log), and the same sources go. And another
// thread can follow the run as it goes.

#include "core/concurrent_run_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace core_test
{
namespace concurrent_run_test
{

using Names = std::vector<std::string>;

TEST_F(ConcurrentRunTest, TheOutcomeIsTheOneOfARunOnOneThread)
{
    const Names ab = {"a.dxf", "b.dxf"};
    const std::vector<Failure> missingAB = {{"W", "missing/a.dxf", kMissingFolderError},
                                            {"W", "missing/b.dxf", kMissingFolderError}};
    const Names missingLog = {"WHERE", "missing/a.dxf", "missing/b.dxf"};
    const RunCase cases[] = {
        {"all succeed",
         {{"a.dxf"}, {"b.dxf"}, {"c.pdf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}, {"out3", "pdf"}},
         "bak",
         {{"out1", ab}, {"out2", ab}, {"out3", {"c.pdf"}}, {"bak", {"a.dxf", "b.dxf", "c.pdf"}}},
         {},
         {},
         {}},
        // A copy that failed before any landed keeps the source; the other
        // folders still get theirs.
        {"the first destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"missing", "dxf"}, {"out1", "dxf"}, {"out2", "dxf"}},
         "bak",
         {{"out1", ab}, {"out2", ab}, {"bak", ab}},
         ab,
         missingAB,
         missingLog},
        {"a middle destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"missing", "dxf"}, {"out2", "dxf"}},
         nullptr,
         {{"out1", ab}, {"out2", ab}},
         {},
         missingAB,
         missingLog},
        {"the last destination missing",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}, {"missing", "dxf"}},
         "bak",
         {{"out1", ab}, {"out2", ab}, {"bak", ab}},
         {},
         missingAB,
         missingLog},
        // Each file's backup copy is made once; its failure stops every
        // copy it comes before and is recorded for each of them, in the
        // order of the destinations; the log has each path once a minute.
        {"a failing backup",
         {{"a.dxf"}, {"b.dxf"}},
         {{"out1", "dxf"}, {"out2", "dxf"}},
         "nobak",
         {{"out1", {}}, {"out2", {}}},
         ab,
         {{"B", "nobak/a.dxf", kMissingFolderError},
          {"B", "nobak/b.dxf", kMissingFolderError},
          {"B", "nobak/a.dxf", kMissingFolderError},
          {"B", "nobak/b.dxf", kMissingFolderError}},
         {"BACKUP", "nobak/a.dxf", "nobak/b.dxf"}},
        // Two extensions bound to one folder, and one more text naming it:
        // the copy through it replaces the run's own copy of that source.
        {"destinations that are one folder",
         {{"a.dxf"}, {"c.pdf"}},
         {{"out1", "dxf"}, {"out1", "pdf"}, {"out1/", "dxf"}},
         "bak",
         {{"out1", {"a.dxf", "c.pdf"}}, {"bak", {"a.dxf", "c.pdf"}}},
         {},
         {},
         {}},
        // "DXF" lists a.dxf a second time: both listings are copied, each
        // one's failure recorded; the file goes once.
        {"a file listed twice through two patterns",
         {{"a.dxf"}},
         {{"out1", "dxf"}, {"missing", "DXF"}},
         nullptr,
         {{"out1", {"a.dxf"}}},
         {},
         {{"W", "missing/a.dxf", kMissingFolderError}, {"W", "missing/a.dxf", kMissingFolderError}},
         {"WHERE", "missing/a.dxf"}},
    };
    // Threads meet in another order each time: every case runs a few times.
    int round = 0;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.name);
            expectOutcome(c, "case" + std::to_string(round++));
        }
    }
}

TEST_F(ConcurrentRunTest, ManyFilesIntoSeveralFoldersLandOnceEachAndFailInFileOrder)
{
    // Enough files that the threads of the four folders and the backup
    // overlap; the missing folder's failures come in file order, after
    // out1's copies let every source go.
    const int count = 300;
    RunCase many = {"many files", {},       {{"out1", "dxf"}, {"missing", "dxf"}, {"out2", "dxf"}},
                    "bak",        {},       {},
                    {},           {"WHERE"}};
    Names all;
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(i);
        name.insert(0, 3 - name.size(), '0');
        all.push_back(name.insert(0, 1, 'n').append(".dxf"));
    }
    Names failed;
    for (const std::string& name : all) {
        many.files.push_back({name.c_str()});
        failed.push_back(std::string("missing/").append(name));
    }
    for (const std::string& copy : failed) {
        many.failures.push_back({"W", copy.c_str(), kMissingFolderError});
        many.log.push_back(copy);
    }
    many.landed = {{"out1", all}, {"out2", all}, {"bak", all}};
    expectOutcome(many, "case");
}

TEST_F(ConcurrentRunTest, ProgressGrowsAsTheRunGoesAndEndsWithTheLastFile)
{
    // Big enough that a run takes a while; the run goes on a thread of its
    // own, as the window runs it, and the test reads its progress.
    const std::int64_t size = 24 * 1024 * 1024;
    const Names names = {"a.dxf", "b.dxf", "c.dxf"};
    for (const std::string& name : names)
        writeIn("src", name, std::string(std::size_t(size), 'p'));
    folder.folder("out2");
    engine.addDestination(path("out"), "dxf");
    engine.addDestination(path("out2"), "dxf");
    engine.setBackupFolder(path("bak"));
    engine.setBackupSwitch(1);
    const std::uint64_t total = std::uint64_t(size) * 3; // backup and two destinations

    std::atomic<bool> done = false;
    std::int32_t failures = -1;
    std::thread run([&] {
        failures = engine.runCopy();
        done = true;
    });
    std::vector<RunProgress> seen;
    while (!done) {
        seen.push_back(engine.progress());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    run.join();
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(seen.empty());

    for (std::size_t i = 1; i < seen.size(); ++i) {
        const RunProgress& before = seen[i - 1];
        const RunProgress& after = seen[i];
        EXPECT_GE(after.fileNumber, before.fileNumber);
        if (after.fileNumber == before.fileNumber && after.fileNumber > 0) {
            EXPECT_EQ(after.file, before.file);
            EXPECT_GE(after.bytesDone, before.bytesDone);
        }
        if (after.fileNumber > 0) {
            EXPECT_NE(std::find(names.begin(), names.end(), text(after.file)), names.end())
                << text(after.file);
            EXPECT_EQ(after.fileCount, 3);
            EXPECT_EQ(after.bytesTotal, total);
            EXPECT_LE(after.bytesDone, after.bytesTotal);
        }
    }
    const RunProgress last = engine.progress();
    EXPECT_EQ(text(last.file), "c.dxf");
    EXPECT_EQ(last.fileNumber, 3);
    EXPECT_EQ(last.fileCount, 3);
    EXPECT_EQ(last.bytesTotal, total);
    EXPECT_EQ(last.bytesDone, total);
    EXPECT_EQ(entriesIn("src"), Names{});
}

} // namespace concurrent_run_test
} // namespace core_test
