// The report of a copy run: the status bar of a visible run, the boxes of a
// visible run and of a hidden run with /m, and standard error of a run
// nobody sees. The runs are real: files in a source folder, a destination
// that is there and one that is not.

#include "core/controller_fixture.h"
#include "core/edition_copy_system.h"

#include <cerrno>

namespace core_test
{
namespace
{

// Compared letter for letter as the opening of a failure box. It says that some files were not
// copied and asks to check the source and destination paths.
constexpr char kCopyLong[] = "Některé soubory nebyly zkopírovany! Zkontrolujte prosím, platnost "
                             "cesty výchozího a cílového adresáře.";
// Says that some files were copied but cannot be deleted from the source folder, where they stay
// and will be copied again.
constexpr char kDeleteLong[] = "Některé soubory byly zkopírovány do cílových adresářů, ale nelze "
                               "je odstranit z výchozího adresáře. Zůstávají v něm a budou "
                               "zkopírovány znovu.";

// What becomes of a file of the source folder in a run.
enum class Fate {
    Moves,        // a .dxf file, copied to out/ and deleted
    NotCopied,    // a .pdf file, bound to a folder that is not there
    // Ends up in both folders, and counts as a failure and as a deletion failure.
    NotDeleted,   // a .dxf file, copied, whose delete fails
    // Stays in the source folder without counting as a failure.
    BeingWritten, // a .dxf file a writer is at work on: it waits
};

// The ending of the name has to suit the fate, because the extension decides whether the file is
// bound for out or for the missing folder.
struct SourceFile {
    std::string name;
    Fate fate;
};

// Gives each run two routes: dxf to a folder that exists, pdf to one that does not. The store is
// filled first, then drop() lays out the files and tells the copy system and the writer check
// which names to treat differently; load() and runAndReport() follow.
class RunReport : public ControllerTest
{
protected:
    // The complete configuration, with a second extension bound to a folder
    // that is not there.
    void storeWithMissingDestination()
    {
        // Comes first because it sets both counts to 1, which the lines below raise to 2.
        storeComplete();
        settings.keys["ListCountExtension"] = "2";
        settings.keys["ListExtension2"] = "pdf";
        settings.keys["ListCountDir"] = "2";
        // Joined by hand, since tree.folder() would make the folder and the copies would succeed.
        settings.keys["ListDir2"] = storedText(tree.root() / "missing");
        settings.keys["ListDirExtension2"] = "pdf";
    }
    // The source folder holds these files, and only these.
    void drop(const std::vector<SourceFile>& files)
    {
        // Files that failed or waited in the run before are still in src, and would take part in
        // the next run.
        tree.empty("src");
        tree.empty("out");
        // Both sets go by file name alone, and a name can change its fate: a.dxf moves in one case
        // and is held in another.
        system.files().undeletable.clear();
        watch.writers.held.clear();
        for (const SourceFile& file : files) {
            tree.file("src", file.name);
            if (file.fate == Fate::NotDeleted)
                system.files().undeletable.insert(file.name);
            if (file.fate == Fate::BeingWritten)
                watch.writers.held.insert(file.name);
        }
    }
    std::string logged() const { return (tree.root() / "log" / "LogError.ini").string(); }
};

// Who hears of a failure depends on the run. A visible run opens a box, a hidden one does so when
// failureBoxes is set. A log that cannot be written is told in the status bar of a visible run and
// on standard error of a hidden one.
TEST_F(RunReport, WhatEachRunShows)
{
    const std::string notWritten =
        "Protokol chyb nelze zapsat do " + logged() + ": " + diskFullText();
    const struct {
        const char* name;
        bool hidden;
        bool failureBoxes;
        bool headless;
        std::vector<SourceFile> files;
        bool logFails;
        // Includes the deletion failures: two files not copied and one not deleted make 3 here and
        // 1 in the next field. Files still being written are in neither.
        std::int32_t failures;
        std::int32_t deletionFailures;
        // No value means no box. The kind is Warning when all failures are failed deletes, and
        // Error as soon as one file was not copied.
        std::optional<MessageKind> box;
        std::string boxOpening; // the box's text before the engine's report
        std::string status;     // the last status, "" for none
        StatusIcon icon;
        std::vector<std::string> standardError;
    } cases[] = {
        {"clean",
         false,
         true,
         false,
         {{"a.dxf", Fate::Moves}},
         false,
         0,
         0,
         std::nullopt,
         "",
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"copy failures",
         false,
         true,
         false,
         {{"a.pdf", Fate::NotCopied}, {"b.pdf", Fate::NotCopied}},
         false,
         2,
         0,
         MessageKind::Error,
         kCopyLong,
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"only delete failures",
         false,
         true,
         false,
         {{"s.dxf", Fate::NotDeleted}},
         false,
         1,
         1,
         MessageKind::Warning,
         kDeleteLong,
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"both",
         false,
         true,
         false,
         {{"a.pdf", Fate::NotCopied}, {"b.pdf", Fate::NotCopied}, {"s.dxf", Fate::NotDeleted}},
         false,
         3,
         1,
         MessageKind::Error,
         std::string(kCopyLong) + "\n" + kDeleteLong,
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"still being written",
         false,
         true,
         false,
         {{"a.dxf", Fate::BeingWritten}, {"b.dxf", Fate::BeingWritten}, {"c.dxf", Fate::Moves}},
         false,
         0,
         0,
         std::nullopt,
         "",
         "Soubory se přesunou, až je zapisující program zavře. Stále se zapisuje do souborů: 2",
         StatusIcon::Information,
         {}},
        {"being written beside a failure",
         false,
         true,
         false,
         {{"a.dxf", Fate::BeingWritten}, {"b.dxf", Fate::BeingWritten}, {"x.pdf", Fate::NotCopied}},
         false,
         1,
         0,
         MessageKind::Error,
         kCopyLong,
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"log not written",
         false,
         true,
         false,
         {{"x.pdf", Fate::NotCopied}},
         true,
         1,
         0,
         MessageKind::Error,
         kCopyLong,
         notWritten,
         StatusIcon::Error,
         {}},
        {"hidden, without /m",
         true,
         false,
         false,
         {{"x.pdf", Fate::NotCopied}},
         false,
         1,
         0,
         std::nullopt,
         "",
         "",
         StatusIcon::None,
         {}},
        {"hidden with /m",
         true,
         true,
         false,
         {{"x.pdf", Fate::NotCopied}},
         false,
         1,
         0,
         MessageKind::Error,
         kCopyLong,
         "",
         StatusIcon::None,
         {}},
        {"hidden with /m, no display: the logged form",
         true,
         true,
         true,
         {{"x.pdf", Fate::NotCopied}},
         false,
         1,
         0,
         MessageKind::Error,
         kCopyLong,
         "",
         StatusIcon::None,
         {}},
        {"hidden, log not written",
         true,
         false,
         false,
         {{"x.pdf", Fate::NotCopied}},
         true,
         1,
         0,
         std::nullopt,
         "",
         "",
         StatusIcon::None,
         {notWritten}},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        hidden = run.hidden;
        failureBoxes = run.failureBoxes;
        headless = run.headless;
        view = RecordingView();
        messages = RecordingMessages();
        // Set in each case, 0 included, because system outlives the case and would keep the
        // failure of an earlier one.
        system.errorLog().failure = run.logFails ? kDiskFullError : 0;
        storeWithMissingDestination();
        drop(run.files);
        load();
        // Drops what load() showed, so that the indexes below count from the first status of the
        // run.
        view.statuses.clear();
        // The count goes on over all cases, so the difference is what tells that one run started.
        const int runsBefore = runs();
        runAndReport();
        EXPECT_EQ(runs(), runsBefore + 1);
        EXPECT_EQ(engine().errorCount(), run.failures);
        EXPECT_EQ(engine().deletionFailureCount(), run.deletionFailures);
        // Each file went where its fate says.
        for (const SourceFile& file : run.files) {
            const bool inSource = std::filesystem::exists(tree.root() / "src" / file.name);
            const bool inOut = std::filesystem::exists(tree.root() / "out" / file.name);
            EXPECT_EQ(inSource, file.fate != Fate::Moves) << file.name;
            EXPECT_EQ(inOut, file.fate == Fate::Moves || file.fate == Fate::NotDeleted)
                << file.name;
        }
        if (run.box) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].kind, *run.box);
            // Without a display the box carries the logged form of the report instead of the shown
            // one.
            EXPECT_EQ(messages.boxes[0].text,
                      run.boxOpening +
                          (run.headless ? engine().errorReportAsLogged() : engine().errorReport()));
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        EXPECT_EQ(messages.standardError, run.standardError);
        if (run.hidden) {
            EXPECT_TRUE(view.statuses.empty());
            continue;
        }
        // The setup is checked, then the copying text is painted before
        // the run.
        ASSERT_GE(view.statuses.size(), 3u);
        EXPECT_EQ(view.statuses[0].text, "Pelorix");
        EXPECT_EQ(view.statuses[1].text, "Probíhá kopírování souboru.");
        EXPECT_EQ(view.statuses[1].icon, StatusIcon::Information);
        if (run.failures != 0) {
            // One deletion failure out of one failure gives the text about a file copied but not
            // deleted; one out of three gives the text about a copy error.
            EXPECT_EQ(view.statuses[2].text, run.deletionFailures == run.failures
                                                 ? "Soubor byl zkopírován, ale nelze jej "
                                                   "odstranit z výchozího adresáře."
                                                 : "Chyba při kopírování souboru.");
            EXPECT_EQ(view.statuses[2].icon, StatusIcon::Warning);
        }
        // The message about an unwritten log comes after the failure text, so it is the last
        // status. A failure with a written log is checked by its third status alone.
        if (run.failures == 0 || run.logFails) {
            EXPECT_EQ(view.status().text, run.status);
            EXPECT_EQ(view.status().icon, run.icon);
        }
    }
}

// The forms differ as a whole, yet both must name each failure by its path: the W line has the
// destination the file did not reach, the D line the source file that could not be deleted.
TEST_F(RunReport, TheTwoFormsOfTheReportNameEveryFailure)
{
    storeWithMissingDestination();
    drop({{"a.pdf", Fate::NotCopied}, {"s.dxf", Fate::NotDeleted}});
    load();
    runAndReport();
    const std::string shown = engine().errorReport();
    const std::string asLogged = engine().errorReportAsLogged();
    EXPECT_NE(shown, asLogged);
    for (const std::string& report : {shown, asLogged}) {
        EXPECT_NE(report.find("- W - " + storedText(tree.root() / "missing" / "a.pdf")),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("- D - " + storedText(tree.root() / "src" / "s.dxf")),
                  std::string::npos)
            << report;
    }
}

// Names are bytes on Linux only: a Windows name is always text.
#ifndef _WIN32
TEST_F(RunReport, OddBytesOfTheLogPathAreShownAndLoggedAsEscapes)
{
    // Holds a byte that is no valid UTF-8, a backslash and a line break. The status bar escapes
    // the byte alone. Standard error also doubles the backslash and writes the break as \x0A, so
    // the message stays on one line and an escape cannot be mistaken for part of the name.
    const std::filesystem::path odd = std::string("/srv/caf\xE9\\log\nLogError.ini");
    for (const bool asHidden : {false, true}) {
        SCOPED_TRACE(asHidden ? "hidden" : "visible");
        hidden = asHidden;
        // load() passes this on for a hidden run alone; a visible run is given true.
        failureBoxes = false;
        messages = RecordingMessages();
        // Never written: each line fails before it reaches the path.
        system.errorLog().path = odd;
        system.errorLog().failure = ENOSPC;
        storeWithMissingDestination();
        drop({{"x.pdf", Fate::NotCopied}});
        load();
        runAndReport();
        if (asHidden) {
            ASSERT_EQ(messages.standardError.size(), 1u);
            EXPECT_EQ(messages.standardError[0], "Protokol chyb nelze zapsat do "
                                                 "/srv/caf\\xE9\\\\log\\x0ALogError.ini: "
                                                 "No space left on device");
        } else {
            EXPECT_TRUE(messages.standardError.empty());
            EXPECT_EQ(view.status().text, "Protokol chyb nelze zapsat do /srv/caf\\xE9\\log\n"
                                          "LogError.ini: No space left on device");
        }
    }
}
#endif

// With an empty store the check before the run fails, so no run starts, and finishCopyRun() must
// cope with having none to end.
TEST_F(RunReport, ARunWhoseCheckFailsDoesNotStart)
{
    load(); // incomplete
    runAndReport();
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!");
}

} // namespace
} // namespace core_test
