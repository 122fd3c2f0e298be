#pragma once

#include "shell/qt/command_line.h"
#include "window/qt/texts.h"

#include <QWidget>
#include <QtGlobal>

#include <filesystem>
#include <memory>
#include <optional>

class CopyEngine;
class CopySystem;
class DirectoryWatcher;
class MessageBoxes;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QuitRequest;
class RunIndicator;
class IniSettingsStore;
class SettleControl;
class SoftButton;
class StatusBar;
enum class ControlId;

// What the main window works with; the application object owns all of it
// and outlives the window.
struct WindowServices {
    CommandLineOptions options;
    // The run has no display: nobody can see the window.
    bool headless = false;
    IniSettingsStore& settings;
    MessageBoxes& boxes;
    DirectoryWatcher& watcher;
    // Asks for a copy run once the watcher's changes have settled.
    SettleControl& settle;
    // What the copy engine reaches of the system.
    CopySystem& copySystem;
    // The copy engine: made by the window's load, released by its unload.
    std::optional<CopyEngine>& engine;
    QuitRequest& quit;
};

// The window's controls, in screen order (see window/control_table.cpp).
struct MainWindowControls {
    RunIndicator* runIndicator = nullptr;
    // Source row.
    QLabel* sourceLabel = nullptr;
    QLineEdit* sourceBox = nullptr;
    SoftButton* sourceBrowse = nullptr;
    QCheckBox* backupSwitch = nullptr;
    // Language switches; noLanguageSwitch, never shown, stands for "none chosen".
    QRadioButton* czechSwitch = nullptr;
    QRadioButton* englishSwitch = nullptr;
    QRadioButton* spanishSwitch = nullptr;
    QRadioButton* noLanguageSwitch = nullptr;
    // Backup row.
    QLabel* backupLabel = nullptr;
    QLineEdit* backupBox = nullptr;
    SoftButton* backupBrowse = nullptr;
    // Destination row with the extension box.
    QLabel* destinationLabel = nullptr;
    QLineEdit* destinationBox = nullptr;
    SoftButton* destinationBrowse = nullptr;
    SoftButton* addDestination = nullptr;
    SoftButton* removeDestination = nullptr;
    QLabel* extensionLabel = nullptr;
    QLineEdit* extensionBox = nullptr;
    SoftButton* addExtension = nullptr;
    SoftButton* removeExtension = nullptr;
    // The two lists, the run buttons and the links.
    QListWidget* destinationList = nullptr;
    QListWidget* extensionList = nullptr;
    SoftButton* startStop = nullptr;
    SoftButton* close = nullptr;
    SoftButton* mailLink = nullptr;
    SoftButton* webLink = nullptr;

    // The switch of a language.
    QRadioButton* languageSwitch(Language language) const;
};

// The main window: the program's only window, where the user edits the
// configuration, switches watching on and off and sees each copy run's
// report. Its commands are public slots, so that tests can drive them in
// order, as the window's own controls do.
//
// The members are defined in the files of the concern they serve:
//   main_window.cpp        construction of the controls, resizing
//   window_lifecycle.cpp   load, showMain, close request, unload
//   run_control.cpp        copy report, configuration check, run state, START/STOP
//   list_filling.cpp       the two list boxes
//   languages.cpp          language switches, captions, hints
//   folder_editing.cpp     source, backup and destination commands
//   extension_editing.cpp  extension commands, backup switch
//   event_routing.cpp      control signals and keys to the commands
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(const WindowServices& services);
    ~MainWindow() override;

    // Creates the engine and reads the settings, then either stays hidden
    // and watches, or shows the window.
    void load();

    const MainWindowControls& controls() const { return m_controls; }
    StatusBar& statusBar() const { return *m_statusBar; }
    Language language() const { return m_language; }
    // The selected row of each list box, -1 for none.
    int selectedDestinationRow() const { return m_selectedDestination; }
    int selectedExtensionRow() const { return m_selectedExtension; }

    // True when the configuration is complete; in a visible run it also
    // names the first missing item in the status bar and may move the focus.
    bool checkSetup();
    // Shows whether watching is on: the indicator and START/STOP.
    void showRunState(bool running);
    // Fills the extension list box from the engine; without extensions the
    // destination row is closed.
    void fillExtensions();
    // Clears the selection of a list without running its selection handler.
    static void clearSelection(QListWidget* list);

public slots:
    // One copy run with its report; the settle control asks for it.
    void runCopyAndReport();

    // The commands of the buttons.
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
    // A list's selection changed: the selected entry fills the boxes and
    // enables its removal.
    void onDestinationSelected();
    void onExtensionSelected();

private slots:
    void onBackupSwitchClicked();
    void onDestinationTextChanged();
    void onExtensionTextChanged();

signals:
    // The window has unloaded: the engine is gone and the run may end.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter in the destination and extension boxes and Delete in the two
    // lists run their commands.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CopyEngine& engine() const;
    // The source and backup rows: the folder chosen in the dialog is stored
    // under key, set in the engine and shown in box; a cancel keeps all.
    void chooseStoredFolder(TextId title, const char* key, QLineEdit* box,
                            std::filesystem::path (CopyEngine::*folder)() const,
                            void (CopyEngine::*setFolder)(const std::filesystem::path&));
    void fillDestinations();
    // Sets the captions of the language.
    void applyLanguage();
    QWidget* createControl(ControlId id, class QButtonGroup* languageSwitches);
    void connectControls();

    void showMain(bool setupComplete);
    // The quit question of a visible run; false when the user keeps the window.
    bool confirmClose();
    void unload();
    void storePlacement();

    // A changed list is written, read back into the engine and shown again,
    // so that stored order, engine positions and rows agree.
    void storeAndShowExtensions();
    void storeAndShowDestinations();
    // Hints while the pointer rests on a button.
    void connectHints();
    void showLinkAddress(SoftButton* link, const QString& address, bool entered);
    // Leaving a button shows the configuration state again and brings the
    // run display into line with the watcher.
    void showSetupAndRunState();

    // Steps the editing commands share.
    void stopForEdit();      // run state off, then the watcher stopped
    void restartAfterEdit(); // watch again when the configuration is complete
    void refreshAfterEdit(); // show the state again; the watcher is left alone
    // Engine position of the selected row of a list, -1 when none is selected.
    qint32 selectedPosition(const QListWidget* list, int row) const;
    WindowServices m_services;
    MainWindowControls m_controls;
    std::unique_ptr<StatusBar> m_statusBar;
    Language m_language = Language::None;
    int m_selectedDestination = -1;
    int m_selectedExtension = -1;
    bool m_shownOnce = false; // the window has been shown in this run
};
