#pragma once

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
class clssbb;
class tlText;

// The main window: the program's only window and the owner of its
// configuration logic. The event handlers are public so that tests can
// drive them in order, as the window's own controls do.
//
// The members are defined in the files of the concern they serve:
//   window/frmhlavni.cpp          construction of the controls, resizing
//   shell/form_lifecycle.cpp      load, ShowMain, close request, unload
//   shell/watch_control.cpp       mDW_Notify, settle timers, RunCopy,
//                                 CheckSetup, ShowRunState, START/STOP
//   shell/list_persistence.cpp    Load/Save of the two lists
//   window/list_filling.cpp       FillExtensions, FillDirs
//   window/languages.cpp          optH_Click, ApplyLanguage, hints
//   window/folder_editing.cpp     source, backup and destination commands
//   window/extension_editing.cpp  extension commands, backup switch
//   window/event_routing.cpp      tlH_Click, txtH/lstH events by index
class frmhlavni : public QWidget
{
    Q_OBJECT
public:
    frmhlavni();           // Form_Initialize: builds the controls and the status bar object
    ~frmhlavni() override; // Form_Terminate

    // Form_Load: creates the engine, reads the settings, then either stays
    // hidden and watches, or shows the window.
    void Form_Load();
    // Called by the directory watcher for every tick that found a change.
    void mDW_Notify();

    // Controls, indexed as the window's control arrays.
    RunIndicator* shH = nullptr;
    std::array<QLabel*, 4> lblH{};
    std::array<QLineEdit*, 4> txtH{};
    std::array<tlText*, 10> tlH{}; // 0..9
    tlText* tlKonec = nullptr;
    QCheckBox* ckH = nullptr;
    std::array<QRadioButton*, 4> optH{};
    std::array<QListWidget*, 2> lstH{};
    std::array<QTimer*, 2> tmrH{};
    std::unique_ptr<clssbb> sbb;

    // Window state.
    qint16 Language = 0;
    std::array<qint16, 2> SelIndex{-1, -1};
    bool bChanged = false;
    bool bShownOnce = false; // the window has been shown in this run

    // Start-up and shutdown.
    void ShowMain(bool ok);
    void Form_QueryUnload(bool& Cancel, int UnloadMode);
    void Form_Unload(bool& Cancel);
    void tlKonec_Click();

    // Watch control and copy trigger.
    void tmrH_Timer(int Index);
    void RunCopy();
    bool CheckSetup();
    void ShowRunState(bool running);

    // List persistence.
    void LoadExtensions();
    void SaveExtensions();
    void LoadDirs();
    void SaveDirs();

    // List filling and languages.
    void FillExtensions();
    void FillDirs();
    // A changed list is written, read back into the engine and shown again,
    // so that stored order, engine positions and rows agree.
    void StoreAndShowExtensions();
    void StoreAndShowDirs();
    void ApplyLanguage();
    void optH_Click(int Index);
    void tlH_MouseMoveEnabled(int Index, bool mme);

    // Editing commands and their control events.
    void tlH_Click(int Index);
    void txtH_Change(int Index);
    void txtH_KeyDown(int Index, int KeyCode, int Shift);
    void lstH_Click(int Index);
    void lstH_KeyDown(int Index, int KeyCode, int Shift);
    void ckH_Click();
    bool IsDirListed(const QString& dwD, const QString& dwE);
    bool IsExtensionListed(const QString& feE);

    // Individual commands behind tlH_Click.
    void ChooseSourceFolder();      // tlH(0)
    void ChooseDestinationFolder(); // tlH(1)
    void AddDestination();          // tlH(2)
    void RemoveDestination();       // tlH(3)
    void ChooseBackupFolder();      // tlH(4)
    void AddExtension();            // tlH(5)
    void RemoveExtension();         // tlH(6)
    void StartStop();               // tlH(9)

    // Steps the editing commands share (window/event_routing.cpp).
    void StopForEdit();      // run state off, then the watcher stopped
    void RestartAfterEdit(); // watch again when the configuration is complete
    void RefreshAfterEdit(); // show the state again; the watcher is left alone
    // Item data of the selected row of lstH(Index), -1 when none is selected.
    qint32 SelectedItemData(int Index) const;
    // Clears the selection of lstH(Index) without running lstH_Click.
    void ClearListSelection(int Index);

    // Connects the controls' signals to the handlers above.
    void ConnectControlEvents();

    // Key presses of the text boxes and list boxes reach txtH_KeyDown and
    // lstH_KeyDown through this filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override; // Form_Resize
    void showEvent(QShowEvent* event) override;
};
