// The rules of one copy run, on the edition's own files: which files a run
// lists, where it copies them, what it records and which sources it
// deletes.

#include "core/copy_run_fixture.h"

namespace core_test
{
namespace copy_run_test
{

using Names = std::vector<std::string>;

const std::string kA = "contents of a\n";
const std::string kB = "contents of b\n";

// The fixture sets a source folder and a log path but no destination, so there is no extension to
// search for: a.dxf is not even listed, and no log file is made.
TEST_F(CopyRunTest, EmptyDestinationListTouchesNothing)
{
    writeIn("src", "a.dxf", kA);
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 0);
    EXPECT_EQ(engine.errorCount(), 0);
    EXPECT_EQ(entriesIn("src"), Names{"a.dxf"});
    EXPECT_EQ(entriesIn("log"), Names{});
}

TEST_F(CopyRunTest, MovesBoundFilesAndLeavesOthers)
{
    writeIn("src", "a.dxf", kA);
    writeIn("src", "b.txt", kB);
    // Only dxf is bound, so b.txt is never listed: the count below is 1, not 2, and b.txt stays in
    // src.
    engine.addDestination(path("out"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(readIn("out", "a.dxf"), kA);
    EXPECT_EQ(entriesIn("src"), Names{"b.txt"});
    EXPECT_EQ(entriesIn("out"), Names{"a.dxf"});
    EXPECT_EQ(engine.fileCount(), 1);
    // The engine's lists count from 1, so the first listed file is number 1.
    EXPECT_EQ(text(engine.fileFolder(1)), text(path("src")));
    EXPECT_EQ(text(engine.fileName(1)), "a.dxf");
    EXPECT_EQ(engine.fileExtension(1), "dxf");
    EXPECT_EQ(engine.fileToDelete(1), true);
    EXPECT_EQ(engine.fileFailureMark(1), 0);
    EXPECT_EQ(engine.errorReport(), "");
    EXPECT_EQ(entriesIn("log"), Names{});
}

TEST_F(CopyRunTest, BackupGetsTheFileFirstAndExistingFilesAreReplaced)
{
    writeIn("src", "a.dxf", kA);
    writeIn("out", "a.dxf", "old out");
    writeIn("bak", "a.dxf", "old bak");
    engine.setBackupFolder(path("bak"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("out"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(readIn("out", "a.dxf"), kA);
    EXPECT_EQ(readIn("bak", "a.dxf"), kA);
    EXPECT_EQ(entriesIn("src"), Names{});
    // The listings include hidden names, so these exact matches also show that replacing the old
    // files left no temporary file behind in out or bak.
    EXPECT_EQ(entriesIn("out"), Names{"a.dxf"});
    EXPECT_EQ(entriesIn("bak"), Names{"a.dxf"});
}

TEST_F(CopyRunTest, TwoDestinationsForOneExtensionSearchOnceAndBackupTwice)
{
    writeIn("src", "a.dxf", kA);
    folder.folder("out2");
    engine.setBackupFolder(path("bak"));
    // The switch is on at -1 as well as at 1; the refusal tests turn it off with 0.
    engine.setBackupSwitch(-1);
    engine.addDestination(path("out"), "dxf");
    engine.addDestination(path("out2"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    // One listing serves both destinations. The listed file's own extension dxf equals the second
    // bound extension letter for letter, so no second search is made; with A.DXF the same setup
    // lists the file twice.
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(readIn("out", "a.dxf"), kA);
    EXPECT_EQ(readIn("out2", "a.dxf"), kA);
    EXPECT_EQ(readIn("bak", "a.dxf"), kA);
    EXPECT_EQ(entriesIn("src"), Names{});
}

TEST_F(CopyRunTest, UpperCaseNameIsListedOncePerSearch)
{
    writeIn("src", "A.DXF", kA);
    folder.folder("out2");
    engine.addDestination(path("out"), "dxf");
    engine.addDestination(path("missing"), "dxf");
    // The file's own extension DXF is not dxf letter for letter, so the
    // second destination searches again and lists the file a second time.
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(engine.fileCount(), 2);
    EXPECT_EQ(text(engine.fileName(1)), "A.DXF");
    EXPECT_EQ(text(engine.fileName(2)), "A.DXF");
    EXPECT_EQ(engine.fileExtension(2), "DXF");
    EXPECT_EQ(readIn("out", "A.DXF"), kA);
    // out took the file (both listings) before the missing folder failed.
    EXPECT_EQ(entriesIn("src"), Names{});
    // Two listings times two destinations make four pairs. The two into out succeed and the two
    // into the missing folder fail, so there is one error for each listing, not one for the
    // folder.
    EXPECT_EQ(engine.errorCount(), 2);
}

TEST_F(CopyRunTest, FailureBeforeSuccessKeepsTheSourceAndAfterSuccessMovesIt)
{
    struct Case {
        const char* first;
        const char* second;
        bool sourceStays;
    };
    // The order of the destinations decides. A failure in the first pair keeps the source even
    // though the second copy succeeds; once the first pair has succeeded, a later failure no
    // longer saves the source from deletion.
    const Case cases[] = {{"missing", "out", true}, {"out", "missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // out is emptied for each case, as the copy left by the first case would otherwise satisfy
        // the content check of the second.
        std::filesystem::remove_all(path("out"));
        folder.folder("out");
        writeIn("src", "a.dxf", kA);
        engine.clearDestinations();
        engine.addDestination(path(c.first), "dxf");
        engine.addDestination(path(c.second), "dxf");
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(readIn("out", "a.dxf"), kA);
        EXPECT_EQ(existsIn("src", "a.dxf"), c.sourceStays);
        const std::string entry =
            engine.errorText(kMissingFolderError) + "- W - " + text(path("missing/a.dxf"));
        // Each entry in the report starts on a new line with the reason, then the target path
        // behind a letter: W for a destination, B for the backup folder.
        EXPECT_EQ(engine.errorReport(), '\n' + entry);
        // The failure mark is 1 in both orders, so it tells only that a pair failed. Whether the
        // source goes is told by fileToDelete.
        EXPECT_EQ(engine.fileFailureMark(1), 1);
        EXPECT_EQ(engine.fileToDelete(1), !c.sourceStays);
    }
}

TEST_F(CopyRunTest, MissingBackupFolderStopsEveryPair)
{
    writeIn("src", "a.dxf", kA);
    writeIn("src", "b.dxf", kB);
    engine.setBackupFolder(path("nobackup"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("out"), "dxf");
    // The backup is part of every pair: when it fails, nothing is copied to the destination
    // either. Two files with one destination give two failures, and both sources stay.
    EXPECT_EQ(engine.runCopy(), 2);
    EXPECT_EQ(entriesIn("out"), Names{});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(entriesIn("src"), (Names{"a.dxf", "b.dxf"}));
    const std::string reason = engine.errorText(kMissingFolderError);
    EXPECT_EQ(engine.errorReport(), "\n" + reason + "- B - " + text(path("nobackup/a.dxf")) + "\n" +
                                        reason + "- B - " + text(path("nobackup/b.dxf")));
}

// A source folder that does not exist is no failure: the run lists nothing, returns 0 and writes
// no log, just as when nothing matches.
TEST_F(CopyRunTest, MissingSourceFolderGivesNothing)
{
    engine.setSourceFolder(path("nosource"));
    engine.addDestination(path("out"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 0);
    EXPECT_EQ(entriesIn("log"), Names{});
}

TEST_F(CopyRunTest, ExtensionIsTheTextAfterTheLastDot)
{
    // plate.final.dxf has the extension dxf, not final.dxf, and .dxf has it too although nothing
    // stands before its dot. README has no dot and so none, while the extension of "trailing." is
    // empty.
    Names names = {"plate.final.dxf", "README", ".dxf"};
#ifndef _WIN32
    // Windows takes a name's trailing dot away.
    names.push_back("trailing.");
#endif
    for (const std::string& name : names)
        writeIn("src", name, kA);
    engine.addDestination(path("out"), "dxf");
    engine.addDestination(path("out"), "README");
    engine.addDestination(path("out"), "");
    EXPECT_EQ(engine.runCopy(), 0);
    Names extensions;
    // Name and extension are joined with ">" so that one comparison checks both, along with the
    // order of the list: matches of the first destination by name, then those of later ones.
    for (std::int32_t k = 1; k <= engine.fileCount(); ++k)
        extensions.push_back(text(engine.fileName(k)) + '>' + engine.fileExtension(k));
    // "*.README" finds nothing (README has no dot); "*." finds trailing.
    Names expected = {".dxf>dxf", "plate.final.dxf>dxf"};
#ifndef _WIN32
    expected.push_back("trailing.>");
#endif
    EXPECT_EQ(extensions, expected);
    EXPECT_EQ(entriesIn("src"), Names{"README"});
}

TEST_F(CopyRunTest, WildcardMatchListsUnderTheFilesOwnExtension)
{
    // "*.htm" does not find page.html here, but a wildcard in the bound
    // extension does, and the file is copied only through a destination
    // bound to its own extension.
    writeIn("src", "page.html", kA);
    // The search for "*.htm?" lists page.html with the extension html. No destination is bound to
    // html, so the file makes no pair: the run reports no failure and the source stays.
    engine.addDestination(path("out"), "htm?");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(engine.fileExtension(1), "html");
    EXPECT_EQ(entriesIn("src"), Names{"page.html"});
    EXPECT_EQ(entriesIn("out"), Names{});
}

TEST_F(CopyRunTest, SearchIgnoresLetterCaseAndListsHiddenNames)
{
    writeIn("src", "UPPER.DXF", kA);
    writeIn("src", ".hidden.Dxf", kB);
    engine.addDestination(path("out"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    // Both names arrive with their letter case kept, through a destination bound to lower-case
    // dxf. The dot sorts before U, which puts .hidden.Dxf first.
    EXPECT_EQ(entriesIn("out"), (Names{".hidden.Dxf", "UPPER.DXF"}));
    EXPECT_EQ(entriesIn("src"), Names{});
}

TEST_F(CopyRunTest, RunKeepsItsListsUntilTheNextRun)
{
    writeIn("src", "a.dxf", kA);
    engine.addDestination(path("missing"), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.fileCount(), 1);
    EXPECT_EQ(engine.errorCount(), 1);
    EXPECT_EQ(engine.errorEntry(1), "");
    // a.dxf is still in src because its only copy failed, so the second run finds it again without
    // a new file being written. That run must start with the errors and failure marks of the first
    // one cleared.
    engine.clearDestinations();
    engine.addDestination(path("out"), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.errorCount(), 0);
    EXPECT_EQ(engine.errorReport(), "");
    EXPECT_EQ(engine.fileFailureMark(1), 0);
}

TEST_F(CopyRunTest, FileExistenceTest)
{
    writeIn("src", "a.dxf", kA);
    struct Case {
        std::filesystem::path path;
        bool exists;
    };
    // A folder counts as existing, and the last part may hold wildcards, matched without regard to
    // letter case: "*.DXF" finds a.dxf. A pattern in a folder that is not there, or an empty path,
    // gives false rather than an error.
    std::vector<Case> cases = {
        {path("src"), true},         {path("src/a.dxf"), true},
        {path("src/*.DXF"), true},   {path("src/?.dxf"), true},
        {path("src/*.txt"), false},  {path("nofolder/a.dxf"), false},
        {path("nofolder/*"), false}, {std::filesystem::path(), false},
    };
#ifndef _WIN32
    // A link that points nowhere names something all the same.
    std::filesystem::create_symlink(path("nowhere"), path("src/dangling"));
    cases.push_back({path("src/dangling"), true});
#endif
    for (const Case& c : cases)
        EXPECT_EQ(engine.pathExists(c.path), c.exists) << text(c.path);
}

} // namespace copy_run_test
} // namespace core_test
