// Start-up and shutdown: the load of a visible and of a hidden run, the
// quit question, the unload and the window placement.

#include "core/controller_fixture.h"

namespace core_test
{
namespace
{

using Load = ControllerTest;

TEST_F(Load, FirstStartWithAnEmptyStore)
{
    load();
    ASSERT_TRUE(c().isLoaded()) << "the engine is made";
    EXPECT_TRUE(view.shown);
    ASSERT_TRUE(view.placement);
    EXPECT_EQ(view.placement->left, 0);
    EXPECT_EQ(view.placement->top, 0);
    EXPECT_EQ(view.placement->width, 12000 / 15);
    EXPECT_EQ(view.placement->height, 2835 / 15);
    EXPECT_TRUE(view[ControlId::NoLanguageSwitch].checked);
    for (ControlId id :
         {ControlId::CzechSwitch, ControlId::EnglishSwitch, ControlId::SpanishSwitch})
        EXPECT_FALSE(view[id].checked);
    EXPECT_FALSE(view[ControlId::BackupSwitch].checked);
    EXPECT_EQ(stored("backupenable"), "0");
    EXPECT_EQ(stored("language"), "(absent)");
    EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!");
    EXPECT_EQ(view.status().icon, StatusIcon::Error);
    EXPECT_EQ(view.status().frame, StatusFrame::Sunken);
    EXPECT_TRUE(messages.boxes.empty());
    // No language chosen: the Czech captions.
    EXPECT_EQ(c().language(), Language::None);
    EXPECT_EQ(view[ControlId::SourceLabel].text, "Výchozí adresář");
    EXPECT_EQ(view[ControlId::BackupLabel].text, "Úložný adresář");
    EXPECT_EQ(view[ControlId::DestinationLabel].text, "Cílový adresář");
    EXPECT_EQ(view[ControlId::ExtensionLabel].text, "Přípona");
    EXPECT_EQ(view[ControlId::BackupSwitch].text, "Zálohovat soubory");
    EXPECT_EQ(view[ControlId::Close].text, "Zavřít");
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
    EXPECT_EQ(view.runState, false);
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(c().selectedDestinationRow(), -1);
    EXPECT_EQ(c().selectedExtensionRow(), -1);
    EXPECT_EQ(view.toolkitLanguage, Language::None);
    // Without extensions the destination row is closed.
    EXPECT_FALSE(view[ControlId::DestinationBox].enabled);
    EXPECT_FALSE(view[ControlId::DestinationBrowse].enabled);
    EXPECT_FALSE(view[ControlId::DestinationList].enabled);
    for (ControlId id : {ControlId::BackupLabel, ControlId::BackupBox, ControlId::BackupBrowse})
        EXPECT_FALSE(view[id].visible);
    // The engine's runs ask the watch's writer check.
    engine().setSourceFolder(tree.folder("src"));
    engine().addExtension("dxf");
    engine().addDestination(tree.folder("out"), "dxf");
    tree.file("src", "a.dxf");
    EXPECT_EQ(engine().runCopy(), 0);
    EXPECT_GE(watch.writers.asked, 1);
    EXPECT_EQ(tree.names("out"), std::vector<std::string>{"a.dxf"});
}

// load() itself starts the watch once the configuration is complete, without a press of the
// button, which then offers STOP.
TEST_F(Load, VisibleStartWithACompleteConfigurationWatchesAtOnce)
{
    storeComplete();
    settings.keys["language"] = "2";
    // Divided by 15 these give the placement below: 150 becomes 10, 300 becomes 20, 9000 becomes
    // 600 and 3000 becomes 200.
    settings.keys["hleft"] = "150";
    settings.keys["htop"] = "300";
    settings.keys["hwidth"] = "9000";
    settings.keys["hheight"] = "3000";
    load();
    EXPECT_TRUE(watch.watching);
    EXPECT_EQ(watch.folder, tree.root() / "src");
    EXPECT_EQ(view[ControlId::StartStop].text, "STOP");
    EXPECT_EQ(view.runState, true);
    EXPECT_TRUE(view[ControlId::EnglishSwitch].checked);
    EXPECT_EQ(c().language(), Language::English);
    EXPECT_EQ(stored("language"), "2") << "stored again";
    EXPECT_EQ(view[ControlId::SourceBox].path, tree.root() / "src");
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_EQ(view.status().icon, StatusIcon::Window);
    ASSERT_TRUE(view.placement);
    EXPECT_EQ(view.placement->left, 10);
    EXPECT_EQ(view.placement->top, 20);
    EXPECT_EQ(view.placement->width, 600);
    EXPECT_EQ(view.placement->height, 200);
}

// Each unusable value falls back on its own: 7 names no language, -300 and 0 are no sizes, and abc
// is no number. The result is the placement of an empty store, 800 by 189 at left 0.
TEST_F(Load, StoredValuesTheProgramWouldNotWriteCountAsAbsent)
{
    settings.keys["language"] = "7";
    settings.keys["hwidth"] = "-300";
    settings.keys["hheight"] = "0";
    settings.keys["hleft"] = "abc";
    load();
    EXPECT_EQ(c().language(), Language::None);
    EXPECT_TRUE(view[ControlId::NoLanguageSwitch].checked);
    EXPECT_EQ(view.placement->left, 0);
    EXPECT_EQ(view.placement->width, 800);
    EXPECT_EQ(view.placement->height, 189);
}

// The stored counts are upper limits, not numbers of rows. Extension 2 is empty and 3 has no key,
// so four entries give two rows, and the rest move up in stored order.
TEST_F(Load, ListsAreFilledWithEnginePositionsInStoredOrder)
{
    settings.keys["from"] = "/srv/in";
    settings.keys["ListCountExtension"] = "4";
    settings.keys["ListExtension1"] = "dxf";
    settings.keys["ListExtension2"] = ""; // skipped
    settings.keys["ListExtension4"] = "pdf";
    settings.keys["ListCountDir"] = "3";
    settings.keys["ListDir1"] = "/srv/a";
    settings.keys["ListDirExtension1"] = "pdf";
    settings.keys["ListDir2"] = "/srv/b"; // no extension: skipped
    settings.keys["ListDir3"] = "/srv/c";
    settings.keys["ListDirExtension3"] = "dxf";
    load();
    EXPECT_EQ(rowTexts(ControlId::ExtensionList), (std::vector<std::string>{"dxf", "pdf"}));
    EXPECT_EQ(rowTexts(ControlId::DestinationList),
              (std::vector<std::string>{"/srv/a" + kSeparator + "*.pdf",
                                        "/srv/c" + kSeparator + "*.dxf"}));
    for (ControlId list : {ControlId::ExtensionList, ControlId::DestinationList}) {
        const std::vector<ListRow>& rows = view[list].rows;
        // Positions count from 1 over the entries that were kept: pdf is stored as entry 4 but has
        // position 2.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].position, std::int32_t(i + 1));
    }
    EXPECT_TRUE(view[ControlId::DestinationBox].enabled);
}

// The view is kept from case to case, so load() must set the switch both ways: the fourth case
// finds it still on from the third. Text that is no number counts as 0, and -5 is stored back as
// 1.
TEST_F(Load, BackupSwitchShowsEveryNonzeroValueAsOnAndStoresIt)
{
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"2", true}, {"-5", true}, {"0", false}, {"x", false}, {"", false}};
    for (const auto& value : cases) {
        SCOPED_TRACE(value.stored);
        settings.keys = {{"backupenable", value.stored}};
        load();
        EXPECT_EQ(view[ControlId::BackupSwitch].checked, value.on);
        EXPECT_EQ(view[ControlId::BackupBox].visible, value.on);
        EXPECT_EQ(stored("backupenable"), value.on ? "1" : "0");
        if (value.on) {
            // No backup folder is stored either, yet the missing source folder is what the status
            // names.
            EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!");
        }
    }
}

// The watch and the language are set up as in a visible start, but the store and the status bar
// stay untouched. Counting writes also catches one that stores a value already there.
TEST_F(Load, HiddenStartWithACompleteConfigurationNeverShowsTheWindow)
{
    hidden = true;
    storeComplete();
    settings.keys["language"] = "3";
    load();
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(watch.watching);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(stored("backupenable"), "(absent)") << "nothing written";
    EXPECT_EQ(settings.writeCount, 0);
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(engine().sourceFolder(), tree.root() / "src");
    EXPECT_EQ(c().language(), Language::Spanish);
    EXPECT_EQ(view.toolkitLanguage, Language::Spanish) << "for the boxes of a hidden run";
    // The settled changes' run moves a file, asking the watch's writer check.
    tree.file("src", "a.dxf");
    runAndReport();
    EXPECT_GE(watch.writers.asked, 1);
    EXPECT_EQ(tree.names("out"), std::vector<std::string>{"a.dxf"});
    EXPECT_TRUE(tree.names("src").empty());
}

// The failed check opens an error box inside load(), and the case decides what follows. With a
// display the window is shown; without one the controller asks to quit with status 1; a quit that
// arrives while the box is open keeps the window from being shown.
TEST_F(Load, HiddenStartWithAnIncompleteConfiguration)
{
    const struct {
        const char* name;
        bool headless;
        bool signalWhileBoxIsOpen;
        bool shown;
        bool quitRequested;
    } cases[] = {
        {"with a display", false, false, true, false},
        {"without a display", true, false, false, true},
        {"a signal while the box is open", false, true, false, true},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        hidden = true;
        headless = run.headless;
        // A request stays set, so the one from the case without a display would carry over into
        // the next.
        quit = RecordingQuit();
        view = RecordingView();
        messages.boxes.clear();
        messages.whileOpen = [this, &run] {
            if (run.signalWhileBoxIsOpen)
                quit.request(0);
        };
        settings.keys = {{"language", "2"}};
        load();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].kind, MessageKind::Error);
        EXPECT_EQ(messages.boxes[0].text,
                  "Information needed to start is missing! The source, backup or destination "
                  "folder, or the file extensions.");
        EXPECT_EQ(view.shown, run.shown);
        EXPECT_EQ(quit.requested, run.quitRequested);
        if (run.headless) {
            EXPECT_EQ(quit.exitStatus, 1);
        }
        EXPECT_FALSE(watch.watching);
        // The window of a hidden run shows no configuration state.
        if (run.shown) {
            EXPECT_TRUE(view.statuses.empty());
        }
    }
}

// Language 0 gives the Czech question. The boxes are emptied before load(), so finding a single
// one also shows that an incomplete visible start opens none.
TEST_F(Load, QuitQuestionInEachLanguage)
{
    const struct {
        const char* language;
        const char* question;
    } cases[] = {
        {"0", "Přejete si aplikaci \"Pelorix\" ukončit?"},
        {"2", "Would you like this application \"Pelorix\" terminate?"},
        {"3", "Desea cerrar la aplicación \"Pelorix\" ?"},
    };
    for (const auto& language : cases) {
        SCOPED_TRACE(language.language);
        messages.boxes.clear();
        messages.answers = {false};
        settings.keys = {{"language", language.language}};
        load();
        EXPECT_FALSE(c().closeRequested());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].kind, MessageKind::Question);
        EXPECT_EQ(messages.boxes[0].text, language.question);
        EXPECT_TRUE(c().isLoaded());
    }
}

// Nothing changes until the answer is yes. Then the watch and the pending run are stopped, the
// placement is stored and the engine is released, while the controller object lives on and must
// take further calls.
TEST_F(Load, NoKeepsTheWindowAndTheWatchYesStopsAndUnloads)
{
    storeComplete();
    load();
    messages.answers = {false};
    EXPECT_FALSE(c().closeRequested());
    EXPECT_TRUE(watch.watching);
    EXPECT_NE(c().engine(), nullptr) << "the engine stays";
    EXPECT_EQ(pendingRunStops, 0);

    messages.answers = {true};
    EXPECT_TRUE(c().closeRequested());
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(pendingRunStops, 1);
    EXPECT_EQ(c().engine(), nullptr) << "the engine is gone";
    EXPECT_FALSE(c().isLoaded());
    EXPECT_NE(stored("hwidth"), "(absent)");
    // Unloaded already: closes at once, asks nothing.
    messages.boxes.clear();
    EXPECT_TRUE(c().closeRequested());
    EXPECT_TRUE(messages.boxes.empty());
    // A settled change that comes now asks for nothing.
    tree.file("src", "a.dxf");
    // Both calls reach a controller whose engine is null; they must leave the file where it is.
    runAndReport();
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(tree.names("src"), std::vector<std::string>{"a.dxf"});
}

// Either reason is enough alone: the hidden round has no quit request, and the requested one is
// visible. The configuration is complete because a hidden start would otherwise open a box of its
// own.
TEST_F(Load, HiddenOrRequestedQuitClosesWithoutAQuestion)
{
    for (const bool asHidden : {true, false}) {
        SCOPED_TRACE(asHidden ? "hidden" : "requested");
        hidden = asHidden;
        quit = RecordingQuit();
        messages.boxes.clear();
        storeComplete();
        load();
        if (!asHidden)
            quit.request(0);
        EXPECT_TRUE(c().closeRequested());
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_FALSE(watch.watching);
    }
}

// Stored values are the window's times 15: left 200 gives 3000, top 30 gives 450. Past the right
// edge the width is cut to what is on the screen: 1920 - 1620 = 300, stored as 4500. Past the left
// edge left becomes 0 and the width stays 12000.
TEST_F(Load, PlacementStoredAtUnload)
{
    const struct {
        const char* name;
        bool shown;
        bool normal;
        int left;
        const char* hleft;
        const char* hwidth;
        const char* htop;
    } cases[] = {
        {"normal", true, true, 200, "3000", "12000", "450"},
        {"minimised", true, false, 200, "3000", "12000", "0"},
        {"never shown", false, true, 200, "3000", "12000", "0"},
        {"beyond the right edge", true, true, 1920 - 300, "24300", "4500", "450"},
        {"beyond the left edge", true, true, -200, "0", "12000", "450"},
    };
    for (const auto& window : cases) {
        SCOPED_TRACE(window.name);
        // The window will stand at top 30, so an htop of 0 at the end means the old placement was
        // kept. hleft cannot tell, as 3000 is also 200 times 15.
        settings.keys = {{"hleft", "3000"}, {"htop", "0"}, {"hwidth", "12000"}};
        view = RecordingView();
        hidden = !window.shown;
        // Must follow the line that replaces the store. With these keys missing, the hidden case
        // would open a box and show the window.
        storeComplete();
        load();
        view.standing.window.left = window.left;
        view.standing.window.top = 30;
        view.standing.normal = window.normal;
        view.standing.screen = {0, 0, 1920, 1080};
        EXPECT_TRUE(c().closeRequested());
        EXPECT_EQ(stored("hleft"), window.hleft);
        EXPECT_EQ(stored("hwidth"), window.hwidth);
        EXPECT_EQ(stored("htop"), window.htop);
    }
}

} // namespace
} // namespace core_test
