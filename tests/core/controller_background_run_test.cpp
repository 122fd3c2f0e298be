// A copy run works on its own thread: the window answers meanwhile, shows
// the run's progress, keeps the configuration as it is, and reports the run
// once it has ended. And a source folder that goes missing says so.

#include "core/controller_fixture.h"

#include <chrono>
#include <map>
#include <thread>

namespace core_test
{
namespace
{

class BackgroundRunTest : public ControllerTest
{
protected:
    // A loaded, complete window whose run waits at the writer check of its
    // first file until the test opens the gate.
    void startHeldRun()
    {
        storeComplete();
        tree.file("src", "a.dxf");
        tree.file("src", "b.dxf");
        load();
        watch.gate.close();
        c().runCopyAndReport();
        ASSERT_TRUE(watch.gate.runWaits());
    }
    // The progress timer's ticks until the run has been reported, giving
    // the run's thread time between them, within a generous bound.
    void tickUntilReported()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (c().isCopyRunInProgress() && std::chrono::steady_clock::now() < until) {
            timers.fireNext();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(c().isCopyRunInProgress()) << "the run was not reported within 60 s";
    }
};

TEST_F(BackgroundRunTest, TheWindowAnswersWhileARunWorksAndTheRunIsReportedAtItsEnd)
{
    startHeldRun();
    EXPECT_TRUE(c().isCopyRunInProgress());
    EXPECT_TRUE(watch.lent);
    EXPECT_EQ(view.status().text, "Probíhá kopírování souboru.");
    EXPECT_EQ(view.status().icon, StatusIcon::Information);

    // A language switch takes effect at once.
    c().chooseLanguage(Language::English);
    EXPECT_EQ(view[ControlId::SourceLabel].text, "Source directory");
    EXPECT_EQ(stored("language"), "2");

    // The progress timer ticks while the run works: it says so.
    timers.fireNext();
    EXPECT_TRUE(c().isCopyRunInProgress());
    EXPECT_EQ(view.status().icon, StatusIcon::Information);
    EXPECT_EQ(view.status().text.rfind("Copying files", 0), 0u) << view.status().text;

    watch.gate.open();
    tickUntilReported();
    EXPECT_FALSE(c().isCopyRunInProgress());
    EXPECT_FALSE(watch.lent);
    EXPECT_FALSE(timers.anyActive());
    EXPECT_EQ(tree.names("out"), (std::vector<std::string>{"a.dxf", "b.dxf"}));
    EXPECT_TRUE(tree.names("src").empty());
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_EQ(view.status().icon, StatusIcon::Window);
}

// Every command that would change the configuration or the watch changes
// nothing while a run works: no dialog, no question, no setting, and the
// status bar goes on telling of the run.
TEST_F(BackgroundRunTest, CommandsThatChangeTheConfigurationWaitForNoRun)
{
    startHeldRun();
    const std::map<std::string, std::string> before = settings.keys;
    const int watchStarts = watch.starts;
    const int watchStops = watch.stops;
    view.setText(ControlId::DestinationBox, storedText(tree.folder("more")));
    c().destinationTextEdited(tree.folder("more"));
    view.setText(ControlId::ExtensionBox, "pdf");
    c().extensionTextEdited("pdf");
    c().destinationSelected(0);
    const struct {
        const char* name;
        void (ConfigurationController::*command)();
    } commands[] = {
        {"source", &ConfigurationController::chooseSourceFolder},
        {"backup", &ConfigurationController::chooseBackupFolder},
        {"destination folder", &ConfigurationController::chooseDestinationFolder},
        {"add destination", &ConfigurationController::addTypedDestination},
        {"remove destination", &ConfigurationController::removeSelectedDestination},
        {"add extension", &ConfigurationController::addTypedExtension},
        {"remove extension", &ConfigurationController::removeSelectedExtension},
        {"start/stop", &ConfigurationController::startStop},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        view.statuses.clear();
        (c().*command.command)();
        EXPECT_TRUE(view.folderRequests.empty());
        EXPECT_TRUE(messages.boxes.empty());
        ASSERT_FALSE(view.statuses.empty());
        // The run has counted its files and waits before the first.
        EXPECT_EQ(view.status().text, "Probíhá kopírování souboru: 0 z 2");
    }
    // The backup switch springs back to what the engine has.
    view.setChecked(ControlId::BackupSwitch, true);
    c().backupSwitchClicked(true);
    EXPECT_FALSE(view[ControlId::BackupSwitch].checked);
    EXPECT_EQ(engine().backupSwitch(), 0);

    EXPECT_EQ(settings.keys, before);
    EXPECT_EQ(watch.starts, watchStarts);
    EXPECT_EQ(watch.stops, watchStops);
    EXPECT_EQ(engine().destinationCount(), 1);
    EXPECT_EQ(engine().extensionCount(), 1);
    EXPECT_TRUE(c().isCopyRunInProgress());
    watch.gate.open();
    tickUntilReported();
    EXPECT_EQ(tree.names("out"), (std::vector<std::string>{"a.dxf", "b.dxf"}));
}

// A run that began while a question of an edit was open: the edit waits for
// the run's end and report before it changes the engine or the watch.
TEST_F(BackgroundRunTest, AnEditWhoseQuestionOutlastedARunStartWaitsForItsEnd)
{
    storeComplete();
    tree.file("src", "a.dxf");
    load();
    c().extensionSelected(0);
    watch.gate.close();
    // The question of the remove is answered Yes; while it is open, the
    // settle control starts a run.
    messages.whileOpen = [this] {
        c().runCopyAndReport();
        EXPECT_TRUE(watch.gate.runWaits());
        watch.gate.open();
    };
    messages.answers = {true};
    c().removeSelectedExtension();
    EXPECT_FALSE(c().isCopyRunInProgress());
    EXPECT_FALSE(watch.lent);
    EXPECT_EQ(tree.names("out"), (std::vector<std::string>{"a.dxf"}));
    EXPECT_EQ(engine().extensionCount(), 0);
}

// Closing the window while a run works lets the run end first: the window
// goes on answering, says that the program ends after the run, starts no
// other run and takes no edit, and closes by itself after the report.
TEST_F(BackgroundRunTest, ACloseDuringARunWaitsForItWhileTheWindowAnswers)
{
    startHeldRun();
    messages.answers = {true};
    EXPECT_FALSE(c().closeRequested());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Question);
    EXPECT_TRUE(c().isLoaded());
    EXPECT_EQ(pendingRunStops, 1);
    const std::string ending = "Dokončuji kopírování; Pelorix se ukončí, až bude hotovo.";
    EXPECT_EQ(view.status().text.rfind(ending + " Probíhá kopírování souboru", 0), 0u)
        << view.status().text;

    // It answers: a language switch takes effect, a second close asks
    // nothing, an edit changes nothing, the progress goes on.
    c().chooseLanguage(Language::English);
    EXPECT_EQ(view[ControlId::SourceLabel].text, "Source directory");
    EXPECT_FALSE(c().closeRequested());
    EXPECT_EQ(messages.boxes.size(), 1u);
    const int watchStops = watch.stops;
    c().startStop();
    EXPECT_EQ(watch.stops, watchStops);
    timers.fireNext();
    EXPECT_EQ(view.status().text.rfind(
                  "Finishing the copy run; Pelorix ends when it is done. Copying files", 0),
              0u)
        << view.status().text;
    EXPECT_EQ(view.closesAsked, 0);

    watch.gate.open();
    tickUntilReported();
    EXPECT_EQ(view.closesAsked, 1);
    EXPECT_EQ(tree.names("out"), (std::vector<std::string>{"a.dxf", "b.dxf"}));
    EXPECT_TRUE(tree.names("src").empty());
    // Changes that the settle control reports before the close come start
    // no run, and the close that comes now ends the window at once.
    tree.file("src", "c.dxf");
    c().runCopyAndReport();
    EXPECT_FALSE(c().isCopyRunInProgress());
    EXPECT_TRUE(c().closeRequested());
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_FALSE(c().isLoaded());
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(tree.names("src"), (std::vector<std::string>{"c.dxf"}));
}

// A quit request (a termination signal, the end of the session) asks
// nothing, and it too waits for the run under way.
TEST_F(BackgroundRunTest, AQuitRequestDuringARunEndsAfterItWithoutAQuestion)
{
    startHeldRun();
    quit.request(0);
    EXPECT_FALSE(c().closeRequested());
    EXPECT_TRUE(messages.boxes.empty());
    watch.gate.open();
    tickUntilReported();
    EXPECT_EQ(view.closesAsked, 1);
    EXPECT_TRUE(c().closeRequested());
    EXPECT_FALSE(c().isLoaded());
    EXPECT_EQ(tree.names("out"), (std::vector<std::string>{"a.dxf", "b.dxf"}));
}

// A close with no run under way closes at once, as before.
TEST_F(BackgroundRunTest, ACloseWithoutARunClosesAtOnce)
{
    storeComplete();
    load();
    messages.answers = {true};
    EXPECT_TRUE(c().closeRequested());
    EXPECT_FALSE(c().isLoaded());
    EXPECT_EQ(view.closesAsked, 0);
}

TEST_F(BackgroundRunTest, AMissingSourceFolderIsShownUntilItIsBack)
{
    storeComplete();
    load();
    c().sourceFolderMissing();
    EXPECT_EQ(view.status().text, "Výchozí adresář chybí; sledování pokračuje, až se vrátí.");
    EXPECT_EQ(view.status().icon, StatusIcon::Warning);
    EXPECT_TRUE(messages.standardError.empty());
    // Said once, however often the watch finds it missing.
    view.statuses.clear();
    c().sourceFolderMissing();
    EXPECT_TRUE(view.statuses.empty());
    c().sourceFolderBack();
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_EQ(view.status().icon, StatusIcon::Window);
    // Back without having been missing: nothing to say.
    view.statuses.clear();
    c().sourceFolderBack();
    EXPECT_TRUE(view.statuses.empty());
}

TEST_F(BackgroundRunTest, AHiddenRunSaysAMissingSourceFolderOnceOnStandardError)
{
    hidden = true;
    settings.keys["language"] = "2";
    storeComplete();
    load();
    c().sourceFolderMissing();
    c().sourceFolderMissing();
    EXPECT_EQ(messages.standardError,
              (std::vector<std::string>{
                  "The source folder is missing; watching resumes when it is back."}));
    EXPECT_TRUE(view.statuses.empty());
    c().sourceFolderBack();
    c().sourceFolderMissing();
    EXPECT_EQ(messages.standardError.size(), 2u);
}

} // namespace
} // namespace core_test
