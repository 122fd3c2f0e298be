#pragma once

#include "window/control_table.h"
#include "window/texts.h"
#include "window/window_view.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ControlledEngine;
class DirectoryWatch;
class EngineHost;
class FolderChecks;
class SettingsStore;

// The request to end the program's run without a question (a termination
// signal, or a hidden start that cannot go on).
class QuitRequests
{
public:
    virtual ~QuitRequests() = default;
    virtual bool isRequested() const = 0;
    virtual void request(int exitStatus) = 0;
};

// What the controller works with; the application owns all of it, and it
// outlives the controller.
struct ControllerServices {
    // "/h": a hidden run that watches from the start and shows no window.
    bool hidden = false;
    // "/m", or any run that is not hidden: copy failures are shown in boxes.
    bool failureBoxes = true;
    // The run has no display: nobody can see the window or a box.
    bool headless = false;
    WindowView& view;
    UserMessages& messages;
    SettingsStore& settings;
    DirectoryWatch& watch;
    // Ends any copy run that the settled changes asked for and that has
    // not started yet.
    std::function<void()> stopPendingRun;
    EngineHost& engines;
    FolderChecks& folders;
    QuitRequests& quit;
    // The targets of the two links, as their hints show them.
    std::string mailAddress;
    std::string webAddress;
};

// Every decision of the main window: what it shows, in which language, and
// what each of the user's commands does to the configuration, the settings
// and the watch. The view (window/window_view.h) draws and reports the
// user's actions to the public members below, as the window's controls
// raise them.
//
// The members are defined in the files of the concern they serve:
//   configuration_controller.cpp  load, showMain, the quit question, unload
//   controller_setup.cpp          configuration check, run state, START/STOP
//   controller_languages.cpp      language switches, captions, hints
//   controller_lists.cpp          the two list boxes, selection, typed texts
//   controller_folders.cpp        source, backup and destination commands
//   controller_extensions.cpp     extension commands, backup switch
//   controller_run_report.cpp     the copy run and its report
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
    bool isLoaded() const { return m_engine != nullptr; }
    // The user asked to close the window: true when it may close, and then
    // the watch is stopped and the window unloaded (placement stored, no
    // run pending, engine gone). A run that was never loaded, or unloaded
    // already, closes at once.
    bool closeRequested();

    Language language() const { return m_language; }
    // The selected row of each list box, -1 for none.
    int selectedDestinationRow() const { return m_selectedDestination; }
    int selectedExtensionRow() const { return m_selectedExtension; }

    // True when the configuration is complete; in a visible run it also
    // names the first missing item in the status bar and may move the focus.
    bool checkSetup();
    // Shows whether watching is on: the indicator and START/STOP.
    void showRunState(bool running);

    // One copy run with its report; the settle control asks for it.
    void runCopyAndReport();

    // The commands of the buttons (Enter in the destination and extension
    // boxes, Delete in the two lists run the same).
    void chooseSourceFolder();
    void chooseBackupFolder();
    void chooseDestinationFolder();
    void addTypedDestination();
    void removeSelectedDestination();
    void addTypedExtension();
    void removeSelectedExtension();
    void startStop();
    // A language switch was chosen: store and apply the language.
    void chooseLanguage(Language language);
    // The user ticked or cleared the backup switch.
    void backupSwitchClicked(bool checked);

    // The user changed the text of the destination or extension box.
    void destinationTextEdited(const std::filesystem::path& text);
    void extensionTextEdited(const std::string& text);
    // The user selected a row of a list (-1: the selection went).
    void destinationSelected(int row);
    void extensionSelected(int row);
    // The pointer came to rest on a control, or left it.
    void pointerOver(ControlId id, bool entered);

private:
    ControlledEngine& engine() const { return *m_engine; }
    void showMain(bool setupComplete);
    bool confirmClose();
    void unload();
    void storePlacement();
    WindowPlacement storedPlacement() const;

    // Sets the captions of the language.
    void applyLanguage();
    void showSetupAndRunState();
    void showStatus(TextId text, StatusFrame frame, StatusIcon icon);
    std::string text(TextId id) const;

    // The source and backup rows: the folder chosen in the dialog is stored,
    // set in the engine and shown; a cancel keeps all.
    void chooseStoredFolder(TextId title, ControlId box,
                            std::filesystem::path (ControlledEngine::*folder)() const,
                            void (ControlledEngine::*setFolder)(const std::filesystem::path&));
    // The folder dialog until it gives an existing folder (without a
    // trailing separator) or is cancelled.
    std::optional<std::filesystem::path> browseFolder(TextId title,
                                                      const std::filesystem::path& rowFolder);
    // The backup switch took a value: stored, its row shown or hidden, the
    // watch stopped.
    void backupSwitchChanged(bool on);

    // The list boxes filled from the engine; without extensions the
    // destination row is closed.
    void fillExtensions();
    void fillDestinations();
    // A changed list is written, read back into the engine and shown again,
    // so that stored order, engine positions and rows agree.
    void storeAndShowExtensions();
    void storeAndShowDestinations();
    // The texts of the two boxes, as a change of the user's would set them.
    void setDestinationText(const std::filesystem::path& text);
    void setExtensionText(const std::string& text);
    // Engine position of a list's row, -1 for none.
    std::int32_t destinationPosition(int row) const;
    std::int32_t extensionPosition(int row) const;

    // Steps the editing commands share.
    void stopForEdit();      // run state off, then the watch stopped
    void restartAfterEdit(); // watch again when the configuration is complete
    void refreshAfterEdit(); // show the state again; the watch is left alone

    ControllerServices m_services;
    ControlledEngine* m_engine = nullptr;
    Language m_language = Language::None;
    int m_selectedDestination = -1;
    int m_selectedExtension = -1;
    // The engine position of each row of the two lists.
    std::vector<std::int32_t> m_destinationPositions;
    std::vector<std::int32_t> m_extensionPositions;
    std::filesystem::path m_destinationText;
    std::string m_extensionText;
};
