// The editing commands: extensions, destinations, the source and backup
// folders, the selection rules, typed values and their refusals, and the
// backup switch.

#include "core/controller_fixture.h"
#include "core/not_absolute_text.h"

#include "window/folder_form.h"

namespace core_test
{
namespace
{

// Drives the controller as the window would and checks each edit in four places: the recorded
// view, the stored settings, the message boxes and the watch. A test writes settings, loads them,
// selects or types, then runs a command, and that order matters because commands work on the
// selection and the boxes as they stand. The effect on the watch differs by edit: adding an
// extension, answering a removal question or leaving a source or backup dialog starts it again if
// the configuration is complete, adding a destination leaves it running, and the backup switch
// leaves it stopped. Tests of the two folder helpers sit among them.
class Editing : public ControllerTest
{
protected:
    // A visible, complete configuration: watching.
    void loadComplete()
    {
        // The settings have to be in place before load() reads them. The table tests call this
        // once per case, so it also puts back the one extension and one destination that an
        // earlier case may have changed.
        storeComplete();
        load();
    }
    // Sets the box in the recording view before reporting the edit, because the tests read the box
    // afterwards while the controller is told the text by the call. Setting the view alone would
    // leave the add button as it was.
    void typeExtension(const std::string& text)
    {
        view[ControlId::ExtensionBox].text = text;
        c().extensionTextEdited(text);
    }
    // Works like typeExtension(), but through the box's path member: destinations are compared as
    // paths in the view and through storedText() in the settings.
    void typeDestination(const std::filesystem::path& text)
    {
        view[ControlId::DestinationBox].path = text;
        c().destinationTextEdited(text);
    }
};

TEST_F(Editing, AddingAnExtensionStoresItAndWatchesAgain)
{
    loadComplete();
    // Selecting a row first gives the later checks something to prove: the selection has to fall
    // back to -1 and the remove button, enabled by the selection, has to go off again.
    c().extensionSelected(0);
    typeExtension("pdf");
    EXPECT_TRUE(view[ControlId::AddExtension].enabled);
    const int stopsBefore = watch.stops;
    c().addTypedExtension();
    EXPECT_EQ(rowTexts(ControlId::ExtensionList), (std::vector<std::string>{"dxf", "pdf"}));
    EXPECT_EQ(stored("ListCountExtension"), "2");
    EXPECT_EQ(stored("ListExtension2"), "pdf");
    EXPECT_EQ(c().selectedExtensionRow(), -1);
    EXPECT_EQ(view[ControlId::ExtensionBox].text, "");
    EXPECT_FALSE(view[ControlId::AddExtension].enabled);
    EXPECT_FALSE(view[ControlId::RemoveExtension].enabled);
    // The pair of checks shows a restart: the stop count has grown, yet the watch is running.
    // Checking only that it runs would also pass if the edit had never touched it.
    EXPECT_GT(watch.stops, stopsBefore);
    EXPECT_TRUE(watch.watching) << "complete again: watching";
    EXPECT_EQ(view[ControlId::StartStop].text, "STOP");
}

TEST_F(Editing, TypedExtensions)
{
    // The stored count and the rows are listed apart because they can differ: the empty extension
    // raises ListCountExtension to 2 while the list still shows only dxf. The NUL case gives the
    // length 3, since a string built from the bare literal would end at the NUL and test "a"
    // instead.
    const struct {
        const char* name;
        std::string typed;
        std::vector<std::string> rows;
        const char* storedCount;
        std::optional<MessageKind> box;
        const char* status; // the last status text
        bool watchStopped;
    } cases[] = {
        {"new", "pdf", {"dxf", "pdf"}, "2", std::nullopt, "Pelorix", true},
        {"listed in another case", "DXF", {"dxf"}, "1", MessageKind::Warning, "Pelorix", true},
        {"empty: written, then dropped", "", {"dxf"}, "2", std::nullopt, "Pelorix", true},
        {"with a slash",
         "a/b",
         {"dxf"},
         "1",
         std::nullopt,
         "Přípona nesmí obsahovat znak \"/\" ani znak NUL!",
         false},
        {"with a NUL",
         std::string("a\0b", 3),
         {"dxf"},
         "1",
         std::nullopt,
         "Přípona nesmí obsahovat znak \"/\" ani znak NUL!",
         false},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.name);
        messages.boxes.clear();
        // A fresh view keeps one case from passing on what another left behind. Both refusals
        // expect the focus on the extension box, so the NUL case could otherwise be satisfied by
        // the focus that the slash case had set.
        view = RecordingView();
        // The settings are not cleared between cases, so this relies on storeComplete() resetting
        // the count: "new" leaves ListCountExtension at 2, and the next case again expects dxf
        // alone.
        loadComplete();
        const int stopsBefore = watch.stops;
        typeExtension(typed.typed);
        c().addTypedExtension();
        EXPECT_EQ(rowTexts(ControlId::ExtensionList), typed.rows);
        EXPECT_EQ(stored("ListCountExtension"), typed.storedCount);
        if (typed.box) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].kind, *typed.box);
            EXPECT_EQ(messages.boxes[0].text, "Přípona v seznamu již existuje.");
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        EXPECT_EQ(view.status().text, typed.status);
        // Compares in both directions. A forbidden character has to be refused without the watch
        // being stopped at all, whereas a duplicate is found only after the stop, and the watch
        // then starts again.
        EXPECT_EQ(watch.stops > stopsBefore, typed.watchStopped);
        EXPECT_TRUE(watch.watching);
        if (!typed.watchStopped) {
            EXPECT_EQ(view.status().icon, StatusIcon::Error);
            EXPECT_EQ(view.focus, ControlId::ExtensionBox);
        }
    }
}

TEST_F(Editing, TheDuplicateCheckPaintsItsWaitFirst)
{
    loadComplete();
    // The count taken here is the index of the next status to be shown. Typing must therefore show
    // none of its own, or that status would be taken for the wait message.
    const std::size_t before = view.statuses.size();
    typeExtension("pdf");
    c().addTypedExtension();
    ASSERT_GT(view.statuses.size(), before);
    const ShownStatus& wait = view.statuses[before];
    EXPECT_EQ(wait.text, "Strpení prosím, kontroluji duplicitu zadané přípony.");
    EXPECT_EQ(wait.frame, StatusFrame::Raised);
    EXPECT_EQ(wait.icon, StatusIcon::Information);
}

TEST_F(Editing, SelectingAnExtensionFillsTheBoxAndEnablesItsRemoval)
{
    // Replaces all the settings, so there are only two extensions and no folders; selecting does
    // not need a complete configuration. Rows count from 0 and stored keys from 1, so row 1 is
    // ListExtension2, "pdf".
    settings.keys = {
        {"ListCountExtension", "2"}, {"ListExtension1", "dxf"}, {"ListExtension2", "pdf"}};
    load();
    c().extensionSelected(1);
    EXPECT_EQ(c().selectedExtensionRow(), 1);
    EXPECT_EQ(view[ControlId::ExtensionBox].text, "pdf");
    EXPECT_TRUE(view[ControlId::RemoveExtension].enabled);
    // The box now holds text, but it came from the selection and not from typing, so there is
    // nothing new to add.
    EXPECT_FALSE(view[ControlId::AddExtension].enabled);
    c().extensionSelected(-1);
    EXPECT_EQ(view[ControlId::ExtensionBox].text, "");
    EXPECT_FALSE(view[ControlId::RemoveExtension].enabled);
}

TEST_F(Editing, RemovingAnExtensionAsksAndKeepsItsDestinations)
{
    loadComplete();
    c().extensionSelected(0);
    // The answers are used in order: No for the first removal, Yes for the second. The second call
    // selects nothing again, so it also shows that a No keeps the selection.
    messages.answers = {false, true};
    c().removeSelectedExtension();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Question);
    EXPECT_EQ(messages.boxes[0].text, "Přejete si příponu \"dxf\" odebrat ze seznamu?");
    EXPECT_EQ(rowTexts(ControlId::ExtensionList), (std::vector<std::string>{"dxf"}));
    EXPECT_TRUE(watch.watching) << "No restarts the watch";

    c().removeSelectedExtension();
    EXPECT_TRUE(rowTexts(ControlId::ExtensionList).empty());
    EXPECT_EQ(stored("ListCountExtension"), "0");
    // The destination stays in the list and in the settings although its extension is gone.
    // Removing an extension must not cascade to the rows that use it.
    EXPECT_EQ(rowTexts(ControlId::DestinationList).size(), 1u);
    EXPECT_EQ(stored("ListCountDir"), "1");
    EXPECT_EQ(c().selectedExtensionRow(), -1);
    EXPECT_FALSE(view[ControlId::RemoveExtension].enabled);
    // The destination row closes without extensions.
    EXPECT_FALSE(view[ControlId::DestinationBox].enabled);
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(view.status().text, "Seznam přípony souboru je prázdný!");
}

// With no row selected, both remove commands have to return before they ask or stop the watch; an
// unchanged stop count rules out even a stop followed by a start.
TEST_F(Editing, RemoveWithoutASelectionDoesNothing)
{
    loadComplete();
    const int stops = watch.stops;
    c().removeSelectedExtension();
    c().removeSelectedDestination();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(watch.stops, stops);
    EXPECT_EQ(engine().extensionCount(), 1);
    EXPECT_EQ(engine().destinationCount(), 1);
}

TEST_F(Editing, TypedDestinations)
{
    const std::filesystem::path out = tree.root() / "out";
    const std::filesystem::path other = tree.folder("other");
    const struct {
        const char* name;
        std::filesystem::path typed;
        std::optional<MessageKind> box;
        std::string boxText;
        std::vector<std::string> rows;
    } cases[] = {
        {"new folder",
         other,
         std::nullopt,
         "",
         {(out / "*.dxf").string(), (other / "*.dxf").string()}},
        {"listed, in another case",
         tree.folder("OUT"),
         MessageKind::Warning,
         "Cesta v seznamu již existuje.",
         {(out / "*.dxf").string()}},
        {"a trailing separator: another folder",
         out.string() + "/",
         std::nullopt,
         "",
         {(out / "*.dxf").string(), out.string() + "/" + kSeparator + "*.dxf"}},
        {"relative, even though it exists here",
         "out",
         MessageKind::Error,
         "out\n" + kNotAbsolute,
         {(out / "*.dxf").string()}},
        {"missing",
         tree.root() / "gone",
         MessageKind::Error,
         (tree.root() / "gone").string() + "\n" +
             std::make_error_code(std::errc::no_such_file_or_directory).message(),
         {(out / "*.dxf").string()}},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.name);
        messages.boxes.clear();
        view = RecordingView();
        loadComplete();
        // A destination is stored together with the selected extension. Without this selection
        // each case would end in the request to pick an extension and never reach the path checks.
        c().extensionSelected(0);
        typeDestination(typed.typed);
        const int stops = watch.stops;
        c().addTypedDestination();
        EXPECT_EQ(rowTexts(ControlId::DestinationList), typed.rows);
        EXPECT_EQ(stored("ListCountDir"), std::to_string(typed.rows.size()));
        if (typed.box) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].kind, *typed.box);
            EXPECT_EQ(messages.boxes[0].text, typed.boxText);
            EXPECT_EQ(view.focus, ControlId::DestinationBox);
            EXPECT_EQ(view[ControlId::DestinationBox].path, typed.typed) << "kept for a fix";
        } else {
            EXPECT_TRUE(messages.boxes.empty());
            EXPECT_EQ(stored("ListDir2"), storedText(typed.typed));
            EXPECT_EQ(stored("ListDirExtension2"), "dxf");
            EXPECT_EQ(view[ControlId::DestinationBox].path, "");
            EXPECT_EQ(c().selectedExtensionRow(), -1);
            EXPECT_EQ(c().selectedDestinationRow(), -1);
            for (ControlId button : {ControlId::AddDestination, ControlId::RemoveDestination,
                                     ControlId::AddExtension, ControlId::RemoveExtension})
                EXPECT_FALSE(view[button].enabled);
        }
        // Adding leaves the watch as it was.
        EXPECT_EQ(watch.stops, stops);
        EXPECT_TRUE(watch.watching);
    }
}

// First no extension is selected, and the typed "pdf" must not stand in for one: the add is
// refused, the box emptied and the focus moved to the list. Then row 0 is selected before "pdf" is
// typed, and the stored pair still gets "dxf", so typing neither clears nor overrides the
// selection.
TEST_F(Editing, ADestinationTakesTheSelectedExtensionNeverTheBox)
{
    loadComplete();
    typeDestination(tree.folder("other"));
    typeExtension("pdf");
    c().addTypedDestination();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.boxes[0].text, "Vyberte prosím, příponu souboru ze seznamu!");
    EXPECT_EQ(view[ControlId::ExtensionBox].text, "");
    EXPECT_EQ(view.focus, ControlId::ExtensionList);
    EXPECT_EQ(stored("ListCountDir"), "1");

    c().extensionSelected(0);
    typeDestination(tree.folder("other"));
    typeExtension("pdf");
    c().addTypedDestination();
    EXPECT_EQ(stored("ListDirExtension2"), "dxf");
}

TEST_F(Editing, ThePathChecksPaintTheirWaitsFirst)
{
    loadComplete();
    c().extensionSelected(0);
    typeDestination(tree.folder("other"));
    const std::size_t before = view.statuses.size();
    c().addTypedDestination();
    // Guards the two indexed reads below. Their order is part of the test: availability is checked
    // before duplicates, so a new folder shows both waits, in that sequence.
    ASSERT_GE(view.statuses.size(), before + 2);
    EXPECT_EQ(view.statuses[before].text, "Strpení prosím, kontroluji dostupnost zadané cesty.");
    EXPECT_EQ(view.statuses[before].frame, StatusFrame::Raised);
    EXPECT_EQ(view.statuses[before + 1].text, "Strpení prosím, kontroluji duplicitu zadané cesty.");
    EXPECT_EQ(view.statuses[before + 1].icon, StatusIcon::Information);
}

// Selecting a destination copies its folder and its extension into the two boxes, ready to be
// altered into a new row. The add button stays off until something is typed, since the unaltered
// pair is already listed. "/srv/x" need not exist, because typing only looks at whether the box is
// empty; the folder is checked on adding.
TEST_F(Editing, ADestinationRowServesAsTemplate)
{
    loadComplete();
    c().destinationSelected(0);
    EXPECT_EQ(c().selectedDestinationRow(), 0);
    EXPECT_EQ(view[ControlId::DestinationBox].path, tree.root() / "out");
    EXPECT_EQ(view[ControlId::ExtensionBox].text, "dxf");
    EXPECT_TRUE(view[ControlId::RemoveDestination].enabled);
    EXPECT_FALSE(view[ControlId::AddDestination].enabled);
    // Typing enables the add buttons; emptying the box disables them.
    typeDestination("/srv/x");
    EXPECT_TRUE(view[ControlId::AddDestination].enabled);
    typeDestination("");
    EXPECT_FALSE(view[ControlId::AddDestination].enabled);
}

TEST_F(Editing, RemovingADestinationAsksAndRestarts)
{
    storeComplete();
    // Extends the stored configuration to two destinations by hand, before load() reads it. With
    // two rows, one can be removed and the configuration still stays complete.
    settings.keys["ListCountDir"] = "2";
    settings.keys["ListDir2"] = storedText(tree.folder("second"));
    settings.keys["ListDirExtension2"] = "dxf";
    load();
    const std::string first = (tree.root() / "out").string() + kSeparator + "*.dxf";
    const std::string second = (tree.root() / "second").string() + kSeparator + "*.dxf";
    // No: nothing removed, but the watch starts again, also after STOP.
    c().startStop();
    ASSERT_FALSE(watch.watching);
    c().destinationSelected(1);
    messages.answers = {false};
    c().removeSelectedDestination();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Question);
    EXPECT_EQ(messages.boxes[0].text, "Přejete si \"" + second + "\" odebrat ze seznamu?");
    EXPECT_EQ(rowTexts(ControlId::DestinationList), (std::vector<std::string>{first, second}));
    EXPECT_EQ(stored("ListCountDir"), "2");
    EXPECT_TRUE(watch.watching);
    // Yes on one of two: removed, stored, the selection gone, still watching.
    c().destinationSelected(0);
    messages.answers = {true};
    c().removeSelectedDestination();
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, "Přejete si \"" + first + "\" odebrat ze seznamu?");
    // Removing row 0 moves the second destination up, so the next selection of row 0 picks what
    // was row 1 before.
    EXPECT_EQ(rowTexts(ControlId::DestinationList), std::vector<std::string>{second});
    EXPECT_EQ(stored("ListCountDir"), "1");
    EXPECT_EQ(c().selectedDestinationRow(), -1);
    EXPECT_EQ(view[ControlId::DestinationBox].path, "");
    EXPECT_FALSE(view[ControlId::RemoveDestination].enabled);
    EXPECT_TRUE(watch.watching);
    // The last one: the configuration is incomplete, the watch stays off.
    c().destinationSelected(0);
    // Clears the recorded focus so that the check at the end proves this removal moved it to the
    // destination box. No answer is set for this third question; the test relies on the fixture
    // answering Yes.
    view.focus.reset();
    c().removeSelectedDestination();
    EXPECT_TRUE(rowTexts(ControlId::DestinationList).empty());
    EXPECT_EQ(stored("ListCountDir"), "0");
    EXPECT_EQ(c().selectedDestinationRow(), -1);
    EXPECT_EQ(view[ControlId::DestinationBox].path, "");
    EXPECT_FALSE(view[ControlId::RemoveDestination].enabled);
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(view.status().text, "Seznam cílového adresáře je prázdný!");
    EXPECT_EQ(view.status().icon, StatusIcon::Error);
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
    EXPECT_EQ(view.focus, ControlId::DestinationBox);
}

TEST_F(Editing, ChoosingTheSourceOrBackupFolder)
{
    const std::filesystem::path chosen = tree.folder("chosen");
    // The backup row has to stay last. The check after the loop expects the watch on "src", which
    // holds only if the final command did not choose a source folder.
    const struct {
        const char* name;
        void (ConfigurationController::*command)();
        ControlId box;
        const char* key;
        const char* title;
    } rows[] = {
        {"source", &ConfigurationController::chooseSourceFolder, ControlId::SourceBox, "from",
         "Vyberte výchozí adresář."},
        {"backup", &ConfigurationController::chooseBackupFolder, ControlId::BackupBox, "backup",
         "Zadejte adresář pro uložení souborů."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        view = RecordingView();
        // The source case leaves "from" at the chosen folder. Clearing the settings makes the
        // backup case start from the stored configuration alone.
        settings.keys.clear();
        loadComplete();
        // No folder answer is set yet, so the first command meets a cancelled dialog. Its answer
        // comes only before the second one.
        const std::string before = stored(row.key);
        // A cancel keeps the folder, and the watch starts again as after
        // any edit.
        const int starts = watch.starts;
        (c().*row.command)();
        EXPECT_EQ(stored(row.key), before);
        EXPECT_EQ(watch.starts, starts + 1);
        ASSERT_EQ(view.folderRequests.size(), 1u);
        EXPECT_EQ(view.folderRequests[0].title, row.title);

        view.folderAnswers = {chosen.string() + "/"};
        (c().*row.command)();
        EXPECT_EQ(stored(row.key), storedText(chosen)) << "without the trailing separator";
        EXPECT_EQ(view[row.box].path, chosen);
        EXPECT_TRUE(watch.watching);
    }
    EXPECT_EQ(watch.folder, tree.root() / "src") << "the backup left the source alone";
}

TEST_F(Editing, AFolderGoneBeforeTheCheckGivesTheErrorBoxAndTheDialogAgain)
{
    loadComplete();
    const std::filesystem::path gone = tree.root() / "gone";
    const std::filesystem::path chosen = tree.folder("chosen");
    // The first answer names a folder that does not exist, the second one that does. The command
    // has to show the error, ask again and store only the second, all within a single call.
    view.folderAnswers = {gone, chosen};
    c().chooseSourceFolder();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.boxes[0].text,
              gone.string() + "\n" +
                  std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_EQ(view.folderRequests.size(), 2u);
    EXPECT_EQ(stored("from"), storedText(chosen));
}

TEST_F(Editing, ChoosingADestinationFolderOnlyFillsTheTextBox)
{
    loadComplete();
    const std::filesystem::path chosen = tree.folder("chosen");
    view.folderAnswers = {chosen};
    const int stops = watch.stops;
    // The dialog fills the box as typing would, which enables the add button, but stores nothing
    // and leaves the watch alone; only the add command makes a row. The second call has no answer
    // left and so acts as a cancel, which empties the box instead of keeping the former folder.
    c().chooseDestinationFolder();
    EXPECT_EQ(view.folderRequests[0].title, "Vyberte cílový adresář.");
    EXPECT_EQ(view[ControlId::DestinationBox].path, chosen);
    EXPECT_TRUE(view[ControlId::AddDestination].enabled);
    EXPECT_EQ(view.focus, ControlId::DestinationBox);
    EXPECT_EQ(stored("ListCountDir"), "1");
    EXPECT_EQ(watch.stops, stops);
    // The next dialog opens at the box's folder; a cancel empties the box.
    c().chooseDestinationFolder();
    EXPECT_EQ(view.folderRequests[1].start, chosen);
    EXPECT_EQ(view[ControlId::DestinationBox].path, "");
    EXPECT_FALSE(view[ControlId::AddDestination].enabled);
    EXPECT_EQ(watch.stops, stops);
}

TEST_F(Editing, DialogStartFolderOfARow)
{
    const std::filesystem::path home = folders.homeFolder();
    const std::filesystem::path existing = tree.folder("a/b");
    // The dialog opens at the nearest existing folder at or above the row: "a/b/c/d" with only
    // "a/b" present gives "a/b". Dots are resolved first, so "a/b/../b/./" gives "a/b" too. An
    // empty or relative row names no definite place and falls back to the home folder.
    const struct {
        const char* name;
        std::filesystem::path row;
        std::filesystem::path start;
    } cases[] = {
        {"empty", "", home},
        {"relative", "a/b", home},
        {"existing", existing, existing},
        {"existing, trailing separator", existing.string() + "/", existing},
        {"missing below an existing one", existing / "c/d", existing},
        {"with dot dot", existing.string() + "/../b/./", existing},
#ifdef _WIN32
        {"root", tree.root().root_path(), tree.root().root_path()},
        {"a bare drive: its root", tree.root().root_name(), tree.root().root_path()},
#else
        {"root", "/", "/"},
#endif
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dialogStartFolder(row.row, folders), row.start);
    }
}

// The rows keep a folder without its trailing separator; a drive's root as
// the bare drive, so that its destination row reads "C:\*.dxf".
TEST(FolderForm, KeptForms)
{
    const struct {
        const char* name;
        std::filesystem::path chosen;
        std::filesystem::path kept;
    } cases[] = {
        {"a folder", "/a/b", "/a/b"},
        {"a trailing separator", "/a/b/", "/a/b"},
        {"the root", "/", "/"},
#ifdef _WIN32
        {"a drive's folder", "C:\\a\\", "C:\\a"},
        {"a drive's root", "C:\\", "C:"},
        {"a bare drive", "C:", "C:"},
        {"a share's root", "\\\\server\\share", "\\\\server\\share"},
        {"a share's root, trailing separator", "\\\\server\\share\\", "\\\\server\\share"},
#endif
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Compares the native strings because path equality works by elements and would accept a
        // doubled separator, or on Windows a slash in place of a backslash. The kept form goes
        // into stored and displayed text, so its exact characters matter.
        EXPECT_EQ(keptFolderForm(row.chosen).native(), row.kept.native());
    }
}

#ifdef _WIN32
TEST_F(Editing, ADriveRootFromTheDialogIsKeptAsTheBareDrive)
{
    loadComplete();
    // The root name is the bare drive, such as "C:", and the root path is "C:\". The dialog
    // answers with the second and the box has to hold the first.
    const std::filesystem::path drive = tree.root().root_name();
    c().extensionSelected(0);
    view.folderAnswers = {tree.root().root_path()};
    c().chooseDestinationFolder();
    EXPECT_EQ(view[ControlId::DestinationBox].path.native(), drive.native());
    // A bare drive is not an absolute path to the standard library, yet it has to be accepted here
    // without an error box. The row needs the explicit backslash: appending "*.dxf" to "C:" as a
    // path would give "C:*.dxf", which is relative to the drive's current folder.
    c().addTypedDestination();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(stored("ListDir2"), drive.string());
    ASSERT_EQ(rowTexts(ControlId::DestinationList).size(), 2u);
    EXPECT_EQ(rowTexts(ControlId::DestinationList)[1], drive.string() + "\\*.dxf");
}
#endif

// The stored configuration has no backup folder, so switching the backup on makes it incomplete:
// the row appears, the watch stops and the status names what is lacking. Switching it off
// completes the configuration again, but unlike the list edits it does not start the watch, so the
// button goes on reading START.
TEST_F(Editing, TheBackupSwitchShowsItsRowAndStopsWatching)
{
    loadComplete();
    ASSERT_TRUE(watch.watching);
    c().backupSwitchClicked(true);
    EXPECT_EQ(stored("backupenable"), "1");
    EXPECT_EQ(engine().backupSwitch(), 1);
    for (ControlId id : {ControlId::BackupLabel, ControlId::BackupBox, ControlId::BackupBrowse})
        EXPECT_TRUE(view[id].visible);
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
    EXPECT_EQ(view.status().text, "Není zadán úložný adresář!");
    c().backupSwitchClicked(false);
    EXPECT_EQ(stored("backupenable"), "0");
    EXPECT_EQ(engine().backupSwitch(), 0);
    for (ControlId id : {ControlId::BackupLabel, ControlId::BackupBox, ControlId::BackupBrowse})
        EXPECT_FALSE(view[id].visible);
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_FALSE(watch.watching) << "the user starts it again";
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
}

} // namespace
} // namespace core_test
