#pragma once

#include "shell/directory_watcher.h"

#include <QWidget>
#include <QtGlobal>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTimer;
class RunIndicator;
class StatusBar;
class SoftButton;

// The main window: the program's only window and the owner of its
// configuration logic. The event handlers are public so that tests can
// drive them in order, as the window's own controls do.
//
// The members are defined in the files of the concern they serve:
//   window/main_window.cpp          construction of the controls, resizing
//   shell/form_lifecycle.cpp      load, showMain, close request, unload
//   shell/watch_control.cpp       onFolderChanged, settle timers, runCopyAndReport,
//                                 checkSetup, showRunState, START/STOP
//   shell/list_persistence.cpp    Load/Save of the two lists
//   window/list_filling.cpp       fillExtensions, fillDestinations
//   window/languages.cpp          onLanguageClicked, applyLanguage, hints
//   window/folder_editing.cpp     source, backup and destination commands
//   window/extension_editing.cpp  extension commands, backup switch
//   window/event_routing.cpp      onButtonClicked, txtH/lstH events by index
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow();           // construction: builds the controls and the status bar object
    ~MainWindow() override; // destruction

    // load: creates the engine, reads the settings, then either stays
    // hidden and watches, or shows the window.
    void load();
    // Called by the directory watcher for every tick that found a change.
    void onFolderChanged();

    // Controls, indexed as the window's control arrays.
    RunIndicator* shH = nullptr;
    std::array<QLabel*, 4> lblH{};
    std::array<QLineEdit*, 4> txtH{};
    std::array<SoftButton*, 10> tlH{}; // 0..9
    SoftButton* tlKonec = nullptr;
    QCheckBox* ckH = nullptr;
    std::array<QRadioButton*, 4> optH{};
    std::array<QListWidget*, 2> lstH{};
    std::array<QTimer*, 2> tmrH{};
    std::unique_ptr<StatusBar> statusBar;
    DirectoryWatcher watcher;

    // Window state.
    qint16 Language = 0;
    std::array<qint16, 2> selectedRows{-1, -1};
    bool changedSinceSettle = false;
    bool shownOnce = false; // the window has been shown in this run

    // Start-up and shutdown.
    void showMain(bool ok);
    void askToClose(bool& Cancel, int UnloadMode);
    void unload(bool& Cancel);
    void onCloseClicked();

    // Watch control and copy trigger.
    void onSettleTimer(int Index);
    void runCopyAndReport();
    bool checkSetup();
    void showRunState(bool running);

    // List persistence.
    void loadExtensions();
    void saveExtensions();
    void loadDestinations();
    void saveDestinations();

    // List filling and languages.
    void fillExtensions();
    void fillDestinations();
    // A changed list is written, read back into the engine and shown again,
    // so that stored order, engine positions and rows agree.
    void storeAndShowExtensions();
    void storeAndShowDestinations();
    void applyLanguage();
    void onLanguageClicked(int Index);
    void onButtonHover(int Index, bool mme);

    // Editing commands and their control events.
    void onButtonClicked(int Index);
    void onTextChanged(int Index);
    void onTextKeyDown(int Index, int KeyCode, int Shift);
    void onListClicked(int Index);
    void onListKeyDown(int Index, int KeyCode, int Shift);
    void onBackupSwitchClicked();
    bool isDestinationListed(const QString& dwD, const QString& dwE);
    bool isExtensionListed(const QString& feE);

    // Individual commands behind onButtonClicked.
    void chooseSourceFolder();        // tlH(0)
    void chooseDestinationFolder();   // tlH(1)
    void addTypedDestination();       // tlH(2)
    void removeSelectedDestination(); // tlH(3)
    void chooseBackupFolder();        // tlH(4)
    void addTypedExtension();         // tlH(5)
    void removeSelectedExtension();   // tlH(6)
    void startStop();                 // tlH(9)

    // Steps the editing commands share (window/event_routing.cpp).
    void stopForEdit();      // run state off, then the watcher stopped
    void restartAfterEdit(); // watch again when the configuration is complete
    void refreshAfterEdit(); // show the state again; the watcher is left alone
    // Item data of the selected row of lstH(Index), -1 when none is selected.
    qint32 selectedItemData(int Index) const;
    // Clears the selection of lstH(Index) without running onListClicked.
    void clearListSelection(int Index);

    // Connects the controls' signals to the handlers above.
    void connectControlEvents();

    // Key presses of the text boxes and list boxes reach onTextKeyDown and
    // onListKeyDown through this filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override; // resizing
    void showEvent(QShowEvent* event) override;
};
