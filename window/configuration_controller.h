#pragma once

#include "window/control_table.h"
#include "window/controller_context.h"
#include "window/controller_services.h"
#include "window/extension_editing.h"
#include "window/folder_editing.h"
#include "window/language_hints.h"
#include "window/list_rows.h"
#include "window/run_report.h"
#include "window/setup_status.h"
#include "window/texts.h"

#include <filesystem>
#include <string>

// Every decision of the main window: what it shows, in which language, and
// what each of the user's commands does to the configuration, the settings
// and the watch. The view (window/window_view.h) draws and reports the
// user's actions to the public members below, as the window's controls
// raise them.
//
// The controller is the face of parts that each serve one concern, and
// that each call only the parts below them:
//   run_report.h         the copy run and its report
//   folder_editing.h     source, backup and destination commands, the
//                        backup switch
//   extension_editing.h  extension commands
//   language_hints.h     language switches, captions, hints
//   list_rows.h          the two list boxes, selection, typed texts
//   setup_status.h       configuration check, run state, START/STOP
// It makes the copy engine when the window loads and lets it go when the
// window unloads; here are the load, the first showing, the quit question
// and the unload.
class ConfigurationController
{
public:
    explicit ConfigurationController(const ControllerServices& services);
    ConfigurationController(const ConfigurationController&) = delete;
    ConfigurationController& operator=(const ConfigurationController&) = delete;

    // Makes the engine and reads the settings, then either stays hidden and
    // watches, or shows the window.
    void load();
    // The engine exists: loaded and not unloaded yet.
    bool isLoaded() const { return m_context.engine.has_value(); }
    // The copy engine while the window is loaded, nullptr otherwise.
    CopyEngine* engine() { return m_context.engine ? &*m_context.engine : nullptr; }
    // A copy run is under way (on its thread; its report comes once it has
    // ended).
    bool isCopyRunInProgress() const { return m_report.inProgress(); }
    // The user asked to close the window: true when it may close, and then
    // the watch is stopped and the window unloaded (placement stored, no
    // run pending, engine gone). A run that was never loaded, or unloaded
    // already, closes at once.
    bool closeRequested();

    Language language() const { return m_context.language; }
    // The selected row of each list box, -1 for none.
    int selectedDestinationRow() const { return m_lists.selectedDestination(); }
    int selectedExtensionRow() const { return m_lists.selectedExtension(); }

    // True when the configuration is complete; in a visible run it also
    // names the first missing item in the status bar and may move the focus.
    bool checkSetup() { return m_setup.checkAndShowSetup(); }
    // Shows whether watching is on: the indicator and START/STOP.
    void showWatchState(bool running) { m_setup.showWatching(running); }

    // Starts one copy run, reported when it ends; the settle control asks
    // for it.
    void runCopyAndReport() { m_report.copyAndReport(); }
    // Waits until the run under way has ended and reports it.
    void finishCopyRun() { m_report.finishRun(); }

    // The watch found the source folder missing, or back again.
    void sourceFolderMissing() { m_setup.sourceFolderMissing(); }
    void sourceFolderBack() { m_setup.sourceFolderBack(); }

    // The commands of the buttons (Enter in the destination and extension
    // boxes, Delete in the two lists run the same). While a copy run works
    // they change nothing: the status bar goes on saying that files are
    // being copied.
    void chooseSourceFolder()
    {
        unlessRunWorks([this] { m_folders.pickSourceFolder(); });
    }
    void chooseBackupFolder()
    {
        unlessRunWorks([this] { m_folders.pickBackupFolder(); });
    }
    void chooseDestinationFolder()
    {
        unlessRunWorks([this] { m_folders.pickDestinationFolder(); });
    }
    void addTypedDestination()
    {
        unlessRunWorks([this] { m_folders.addDestinationFromBox(); });
    }
    void removeSelectedDestination()
    {
        unlessRunWorks([this] { m_folders.removeDestinationRow(); });
    }
    void addTypedExtension()
    {
        unlessRunWorks([this] { m_extensions.addExtensionFromBox(); });
    }
    void removeSelectedExtension()
    {
        unlessRunWorks([this] { m_extensions.removeExtensionRow(); });
    }
    void startStop()
    {
        unlessRunWorks([this] { m_setup.toggleWatching(); });
    }
    // A language switch was chosen: store and apply the language.
    void chooseLanguage(Language language) { m_languages.switchLanguage(language); }
    // The user ticked or cleared the backup switch; during a run it springs
    // back.
    void backupSwitchClicked(bool checked);

    // The user changed the text of the destination or extension box.
    void destinationTextEdited(const std::filesystem::path& text)
    {
        m_lists.noteDestinationText(text);
    }
    void extensionTextEdited(const std::string& text) { m_lists.noteExtensionText(text); }
    // The user selected a row of a list (-1: the selection went).
    void destinationSelected(int row) { m_lists.selectDestinationRow(row); }
    void extensionSelected(int row) { m_lists.selectExtensionRow(row); }
    // The pointer came to rest on a control, or left it.
    void pointerOver(ControlId id, bool entered) { m_languages.showPointerHint(id, entered); }
    // A link's click could not open its address; systemReason is the
    // system's word for why, "" when it gave none.
    void linkNotOpened(ControlId link, const std::string& systemReason)
    {
        m_languages.showLinkNotOpened(link, systemReason);
    }

private:
    // Runs command unless a copy run works; then it says so instead.
    template <typename Command> void unlessRunWorks(Command command)
    {
        if (refusedDuringRun())
            return;
        command();
    }
    bool refusedDuringRun();
    void showMain(bool setupComplete);
    bool confirmClose();
    void unload();
    void storePlacement();
    WindowPlacement storedPlacement() const;

    ControllerContext m_context;
    SetupStatus m_setup{m_context};
    ListRows m_lists{m_context};
    LanguageHints m_languages{m_context, m_setup};
    FolderEditing m_folders{m_context, m_setup, m_lists};
    ExtensionEditing m_extensions{m_context, m_setup, m_lists};
    RunReport m_report{m_context, m_setup};
};
