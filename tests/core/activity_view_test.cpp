// What the user reads of the journal: the table of "pelorix --activity",
// the activity window's rows and filter, and the status bar's line for the
// waiting files, in the three languages.

#include "activity/activity_rows.h"
#include "activity/activity_table.h"
#include "activity/activity_texts.h"

#include <gtest/gtest.h>

namespace activity_view_test
{
namespace
{

// Builds one small journal and checks the texts made from it. record() fills the fields that all
// results share, and journal() adds those each result needs: folders reached, failed copies, the
// delete error or the cause of waiting. The table test and the window test both read journal(), so
// a change to one of its records changes what both expect. The status bar and journal error tests
// build their own input and share nothing with the others.
ActivityRecord record(std::string time, std::string source, ActivityResult result)
{
    ActivityRecord r;
    r.time = std::move(time);
    r.source = std::move(source);
    r.result = result;
    return r;
}

// One record of each result, oldest first.
std::vector<ActivityRecord> journal()
{
    // Gives the longest Where cell: the folders of both reached copies, then the backup's folder
    // with its mark, "/out, /share, /bak (backup)".
    ActivityRecord moved = record("2027-01-04T09:05:12+01:00", "/in/a.dxf", ActivityResult::Moved);
    moved.reached = {"/out/a.dxf", "/share/a.dxf"};
    moved.backup = "/bak/a.dxf";
    ActivityRecord failed =
        record("2027-01-04T09:05:13+01:00", "/in/b.dxf", ActivityResult::NotCopied);
    // One copy landed and one failed. The table then names only the failed copy's folder, /share,
    // and leaves out /out.
    failed.reached = {"/out/b.dxf"};
    failed.failed = {{"/share/b.dxf", "Permission denied", false}};
    ActivityRecord kept =
        record("2027-01-04T09:06:00+01:00", "/in/c.dxf", ActivityResult::CopiedNotDeleted);
    kept.reached = {"/out/c.dxf"};
    // Shown in the Why column as it stands, in each language; only the program's own words are
    // translated.
    kept.deleteError = "Operation not permitted";
    ActivityRecord held =
        record("2027-01-04T09:07:30+01:00", "/in/plan.dxf", ActivityResult::Waiting);
    // After the cause come the program, its process number and the quiet time in milliseconds,
    // which this cause does not use.
    held.wait = {WaitCause::BeingWritten, "gimp", 4242, 0};
    // Oldest first is the order the expectations rest on: the table keeps it, the window turns it
    // round.
    return {moved, failed, kept, held};
}

TEST(ActivityTable, ListsTheRecordsNewestLastInTheLanguage)
{
    // Each line of a table on a line of its own:
    // clang-format off
    const struct {
        Language language;
        // Each column is as wide as its widest cell plus two spaces, counted in characters and not
        // bytes: "Čas" takes 18 spaces to reach the 21 of "2027-01-04 09:05:12" and its gap. An
        // empty last cell leaves no spaces at the line's end, as in the a.dxf row.
        std::string table;
    } cases[] = {
        {Language::English,
         "Time                 File      Result               Where                        Why\n"
         "2027-01-04 09:05:12  a.dxf     moved                /out, /share, /bak (backup)\n"
         "2027-01-04 09:05:13  b.dxf     not copied           /share                       Permission denied\n"
         "2027-01-04 09:06:00  c.dxf     copied, not deleted  /out                         Operation not permitted\n"
         "2027-01-04 09:07:30  plan.dxf  waiting              /in                          still open in gimp (process 4242)\n"},
        {Language::Czech,
         "Čas                  Soubor    Výsledek                     Kam                          Proč\n"
         "2027-01-04 09:05:12  a.dxf     přesunut                     /out, /share, /bak (záloha)\n"
         "2027-01-04 09:05:13  b.dxf     nezkopírován                 /share                       Permission denied\n"
         "2027-01-04 09:06:00  c.dxf     zkopírován, ale neodstraněn  /out                         Operation not permitted\n"
         "2027-01-04 09:07:30  plan.dxf  čeká                         /in                          stále otevřen v programu gimp (proces 4242)\n"},
        {Language::Spanish,
         "Hora                 Fichero   Resultado                 Dónde                                    Motivo\n"
         "2027-01-04 09:05:12  a.dxf     movido                    /out, /share, /bak (copia de seguridad)\n"
         "2027-01-04 09:05:13  b.dxf     no copiado                /share                                   Permission denied\n"
         "2027-01-04 09:06:00  c.dxf     copiado, pero no borrado  /out                                     Operation not permitted\n"
         "2027-01-04 09:07:30  plan.dxf  en espera                 /in                                      aún abierto en gimp (proceso 4242)\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.language));
        EXPECT_EQ(activityTable(journal(), c.language), c.table);
    }
    // With no records a sentence stands in place of the table, without a header line.
    EXPECT_EQ(activityTable({}, Language::English), "No activity recorded yet.\n");
}

// The steps build on one model, so their order matters: each expectation holds for the journal,
// filter and language set up to that point.
TEST(ActivityWindowModel, ShowsNewestFirstFiltersAndOpensTheRowsFolder)
{
    ActivityWindowModel model;
    model.setLanguage(Language::English);
    EXPECT_TRUE(model.rows().empty());
    // No row 0 exists yet; a row out of range gives an empty path.
    EXPECT_EQ(model.folderToOpen(0), std::filesystem::path());
    EXPECT_TRUE(model.reload(journal()));
    // The journal read again, unchanged: nothing to redraw.
    EXPECT_FALSE(model.reload(journal()));

    // Reads the rows anew at each call, so the same lambda serves after the filter, the journal or
    // the language has changed.
    const auto files = [&] {
        std::vector<std::string> names;
        for (const ActivityRow& row : model.rows())
            names.push_back(row.file + ' ' + row.result);
        return names;
    };
    EXPECT_EQ(files(), (std::vector<std::string>{"plan.dxf waiting", "c.dxf copied, not deleted",
                                                 "b.dxf not copied", "a.dxf moved"}));
    // Used only until the filter changes the rows below.
    const ActivityRow& waiting = model.rows().front();
    EXPECT_EQ(waiting.time, "2027-01-04 09:07:30");
    EXPECT_EQ(waiting.why, "still open in gimp (process 4242)");
    // Waiting counts as a problem, which is why the filter below keeps this row.
    EXPECT_TRUE(waiting.problem);
    // Each row opens the first folder it names: where the file went, where
    // the failed copy should have gone, where a waiting file waits.
    const std::vector<std::filesystem::path> folders = {"/in", "/out", "/share", "/out"};
    // make_preferred() turns the slashes into the platform's own, so the comparison holds on
    // Windows too.
    for (std::size_t row = 0; row < folders.size(); ++row)
        EXPECT_EQ(model.folderToOpen(row), std::filesystem::path(folders[row]).make_preferred());

    // Works on the records already loaded, with no new reload(): of the four rows only the moved
    // one goes.
    model.setProblemsOnly(true);
    EXPECT_EQ(files(), (std::vector<std::string>{"plan.dxf waiting", "c.dxf copied, not deleted",
                                                 "b.dxf not copied"}));
    // A new run's record comes on top.
    std::vector<ActivityRecord> grown = journal();
    grown.push_back(record("2027-01-04T09:08:00+01:00", "/in/plan.dxf", ActivityResult::Moved));
    grown.back().reached = {"/out/plan.dxf"};
    // True although the new record is a moved one, which the filter hides: the three visible rows
    // stay the same, yet the journal has grown.
    EXPECT_TRUE(model.reload(grown));
    EXPECT_EQ(model.rows().size(), 3u);
    model.setProblemsOnly(false);
    // The loaded rows take the new language without a reload. The older record of plan.dxf is
    // still waiting, so "movido" in front shows that the new one leads.
    model.setLanguage(Language::Spanish);
    EXPECT_EQ(files().front(), "plan.dxf movido");
}

TEST(WaitingStatusText, NamesTheFirstWaitingFileWhyAndHowManyMoreWait)
{
    const WaitingFile gimp{"/in/plan.dxf", {WaitCause::BeingWritten, "gimp", 4242, 0}};
    // With no cause, program or process given, the text falls back to "still being written".
    const WaitingFile unknown{"/in/plan.dxf", {}};
    // Process 0 means none is known, and the brackets with the number are left out.
    const WaitingFile programOnly{"/in/plan.dxf",
                                  {WaitCause::BeingWritten, "Microsoft Word", 0, 0}};
    // An empty program name leaves the process number to stand alone: "el proceso 77".
    const WaitingFile processOnly{"/in/plan.dxf", {WaitCause::BeingWritten, "", 77, 0}};
    // 1250 ms reads as 1.25 s in English and 1,25 s in Czech and Spanish.
    const WaitingFile quiet{"/in/plan.dxf", {WaitCause::NotYetQuiet, "", 0, 1250}};
    const WaitingFile other{"/in/other.dxf", {}};
    // Puts first in front, followed by the given number of copies of other: withOthers(gimp, 1)
    // holds two files. Only the front one is named, so other.dxf appears in no expected text.
    const auto withOthers = [&](const WaitingFile& first, std::size_t others) {
        std::vector<WaitingFile> waiting{first};
        waiting.insert(waiting.end(), others, other);
        return waiting;
    };
    const struct {
        // The counts are picked for the plural forms: Czech has one for 1 (soubor), one for 4
        // (soubory) and one for 5 (souborů), while English and Spanish only part 1 from more. An
        // empty list gives an empty text.
        std::vector<WaitingFile> waiting;
        Language language;
        std::string text;
    } cases[] = {
        {{gimp}, Language::English, "plan.dxf waits: still open in gimp (process 4242)"},
        {{gimp}, Language::Czech, "plan.dxf čeká: stále otevřen v programu gimp (proces 4242)"},
        {{gimp}, Language::Spanish, "plan.dxf espera: aún abierto en gimp (proceso 4242)"},
        {{unknown}, Language::English, "plan.dxf waits: still being written"},
        {{unknown}, Language::Czech, "plan.dxf čeká: stále se do něj zapisuje"},
        {{unknown}, Language::Spanish, "plan.dxf espera: aún se está escribiendo"},
        {{programOnly}, Language::English, "plan.dxf waits: still open in Microsoft Word"},
        {{processOnly}, Language::Spanish, "plan.dxf espera: aún abierto en el proceso 77"},
        {{quiet}, Language::English, "plan.dxf waits until it has not changed for 1.25 s"},
        {{quiet}, Language::Czech, "plan.dxf čeká, dokud nebude 1,25 s beze změny"},
        {{quiet}, Language::Spanish, "plan.dxf espera hasta que lleve 1,25 s sin cambios"},
        {withOthers(gimp, 1), Language::English,
         "plan.dxf waits: still open in gimp (process 4242) (and 1 other file)"},
        {withOthers(unknown, 3), Language::English,
         "plan.dxf waits: still being written (and 3 other files)"},
        {withOthers(unknown, 1), Language::Czech,
         "plan.dxf čeká: stále se do něj zapisuje (a 1 další soubor)"},
        {withOthers(unknown, 4), Language::Czech,
         "plan.dxf čeká: stále se do něj zapisuje (a 4 další soubory)"},
        {withOthers(quiet, 5), Language::Czech,
         "plan.dxf čeká, dokud nebude 1,25 s beze změny (a 5 dalších souborů)"},
        {withOthers(unknown, 1), Language::Spanish,
         "plan.dxf espera: aún se está escribiendo (y 1 fichero más)"},
        {withOthers(unknown, 2), Language::Spanish,
         "plan.dxf espera: aún se está escribiendo (y 2 ficheros más)"},
        {{}, Language::English, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(waitingStatusText(c.waiting, c.language), c.text);
    }
}

TEST(JournalNotWrittenText, SaysWhereAndWhy)
{
    // The expected path goes through string(), as streaming a path would put it in quotes.
    EXPECT_EQ(journalNotWrittenText(std::filesystem::path("/state/RZ/activity.jsonl"),
                                    "No space left on device", Language::English),
              "The activity journal could not be written to " +
                  std::filesystem::path("/state/RZ/activity.jsonl").string() +
                  ": No space left on device");
}

} // namespace
} // namespace activity_view_test
