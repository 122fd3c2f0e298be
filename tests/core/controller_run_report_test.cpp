// The report of a copy run: the status bar of a visible run, the boxes of a
// visible run and of a hidden run with /m, and standard error of a run
// nobody sees.

#include "core/controller_fixture.h"

namespace core_test
{
namespace
{

using RunReport = ControllerTest;

constexpr char kCopyLong[] = "Některé soubory nebyly zkopírovany! Zkontrolujte prosím, platnost "
                             "cesty výchozího a cílového adresáře.";
constexpr char kDeleteLong[] = "Některé soubory byly zkopírovány do cílových adresářů, ale nelze "
                               "je odstranit z výchozího adresáře. Zůstávají v něm a budou "
                               "zkopírovány znovu.";

TEST_F(RunReport, WhatEachRunShows)
{
    const std::string logged = "/var/log/LogError.ini";
    const struct {
        const char* name;
        bool hidden;
        bool failureBoxes;
        bool headless;
        RunOutcome outcome;
        std::optional<MessageKind> box;
        std::string boxText;
        std::string status; // "" for none
        StatusIcon icon;
        std::vector<std::string> standardError;
    } cases[] = {
        {"clean", false, true, false, {}, std::nullopt, "", "Pelorix", StatusIcon::Window, {}},
        {"copy failures",
         false,
         true,
         false,
         {2, 0, 0, "a=wasn't copy\nb=wasn't copy\n", "logged", 0},
         MessageKind::Error,
         std::string(kCopyLong) + "a=wasn't copy\nb=wasn't copy\n",
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"only delete failures",
         false,
         true,
         false,
         {1, 1, 0, "s=wasn't deleted\n", "", 0},
         MessageKind::Warning,
         std::string(kDeleteLong) + "s=wasn't deleted\n",
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"both",
         false,
         true,
         false,
         {3, 1, 0, "list\n", "", 0},
         MessageKind::Error,
         std::string(kCopyLong) + "\n" + kDeleteLong + "list\n",
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"still being written",
         false,
         true,
         false,
         {0, 0, 2, "", "", 0},
         std::nullopt,
         "",
         "Soubory se přesunou, až je zapisující program zavře. Stále se zapisuje do souborů: 2",
         StatusIcon::Information,
         {}},
        {"being written beside a failure",
         false,
         true,
         false,
         {1, 0, 2, "x\n", "", 0},
         MessageKind::Error,
         std::string(kCopyLong) + "x\n",
         "Pelorix",
         StatusIcon::Window,
         {}},
        {"log not written",
         false,
         true,
         false,
         {1, 0, 0, "x\n", "", 28},
         MessageKind::Error,
         std::string(kCopyLong) + "x\n",
         "Protokol chyb nelze zapsat do " + logged + ": No space left on device",
         StatusIcon::Error,
         {}},
        {"hidden, without /m",
         true,
         false,
         false,
         {1, 0, 0, "x\n", "y\n", 0},
         std::nullopt,
         "",
         "",
         StatusIcon::None,
         {}},
        {"hidden with /m",
         true,
         true,
         false,
         {1, 0, 0, "x\n", "y\n", 0},
         MessageKind::Error,
         std::string(kCopyLong) + "x\n",
         "",
         StatusIcon::None,
         {}},
        {"hidden with /m, no display: the logged form",
         true,
         true,
         true,
         {1, 0, 0, "x\n", "y\n", 0},
         MessageKind::Error,
         std::string(kCopyLong) + "y\n",
         "",
         StatusIcon::None,
         {}},
        {"hidden, log not written",
         true,
         false,
         false,
         {0, 0, 0, "", "", 28},
         std::nullopt,
         "",
         "",
         StatusIcon::None,
         {"Protokol chyb nelze zapsat do " + logged + ": No space left on device"}},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        hidden = run.hidden;
        failureBoxes = run.failureBoxes;
        headless = run.headless;
        view = RecordingView();
        messages = RecordingMessages();
        storeComplete();
        load();
        engine.outcome = run.outcome;
        engine.outcome.logPath = logged;
        view.statuses.clear();
        c().runCopyAndReport();
        EXPECT_EQ(engine.runs > 0, true);
        if (run.box) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].kind, *run.box);
            EXPECT_EQ(messages.boxes[0].text, run.boxText);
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
        if (run.outcome.failures != 0) {
            EXPECT_EQ(view.statuses[2].text, run.outcome.deletionFailures == run.outcome.failures
                                                 ? "Soubor byl zkopírován, ale nelze jej "
                                                   "odstranit z výchozího adresáře."
                                                 : "Chyba při kopírování souboru.");
            EXPECT_EQ(view.statuses[2].icon, StatusIcon::Warning);
        }
        if (run.outcome.failures == 0 || run.outcome.logError != 0) {
            EXPECT_EQ(view.status().text, run.status);
            EXPECT_EQ(view.status().icon, run.icon);
        }
        engine.runs = 0;
    }
}

TEST_F(RunReport, OddBytesOfTheLogPathAreShownAndLoggedAsEscapes)
{
    const std::filesystem::path odd = std::string("/srv/caf\xE9\\log\nLogError.ini");
    for (const bool asHidden : {false, true}) {
        SCOPED_TRACE(asHidden ? "hidden" : "visible");
        hidden = asHidden;
        failureBoxes = false;
        messages = RecordingMessages();
        storeComplete();
        load();
        engine.outcome = {0, 0, 0, "", "", 5, odd};
        c().runCopyAndReport();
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

TEST_F(RunReport, ARunWhoseCheckFailsDoesNotStart)
{
    load(); // incomplete
    c().runCopyAndReport();
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!");
}

} // namespace
} // namespace core_test
