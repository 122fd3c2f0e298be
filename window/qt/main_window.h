#pragma once

#include "window/configuration_controller.h"
#include "window/qt/window_messages.h"
#include "window/window_view.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class DirectoryWatch;
class EngineHost;
class FolderChecks;
class MessageBoxes;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QuitRequests;
class RunIndicator;
class SettingsStore;
class SoftButton;
class StatusBar;

// What the main window's controller works with (window/configuration_controller.h:
// ControllerServices, less the view and its messages); the application
// object owns all of it and outlives the window.
struct WindowServices {
    bool hidden = false;
    bool failureBoxes = true;
    // The run has no display: nobody can see the window.
    bool headless = false;
    SettingsStore& settings;
    MessageBoxes& boxes;
    DirectoryWatch& watch;
    // Ends a copy run that settled changes asked for and that has not
    // started yet.
    std::function<void()> stopPendingRun;
    EngineHost& engines;
    FolderChecks& folders;
    QuitRequests& quit;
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

// The main window: the program's only window, a view of its controller
// (window/configuration_controller.h). It builds its controls from the
// control table, shows what the controller sets, and hands every action of
// the user to the controller; it decides nothing itself.
//
// The members are defined in the files of the concern they serve:
//   main_window.cpp       construction of the controls, the folder dialog
//   window_lifecycle.cpp  load, placement, showing, the close request
//   control_texts.cpp     captions, texts, accessible names, Qt's language
//   control_states.cpp    enabled, visible, checked, underlined, focus
//   list_filling.cpp      the two list boxes
//   status_display.cpp    the status bar and the run state
//   event_routing.cpp     the user's actions to the controller
class MainWindow : public QWidget, public WindowView
{
    Q_OBJECT
public:
    explicit MainWindow(const WindowServices& services);
    ~MainWindow() override;

    // Loads the controller: the engine and the settings, then either a
    // hidden watch or the window shown.
    void load();

    ConfigurationController& controller() { return m_controller; }
    const MainWindowControls& controls() const { return m_controls; }
    StatusBar& statusBar() const { return *m_statusBar; }

    // WindowView.
    void setText(ControlId id, const std::string& text) override;
    void setPathText(ControlId id, const std::filesystem::path& path) override;
    void setAccessibleName(ControlId id, const std::string& name) override;
    void setEnabled(ControlId id, bool enabled) override;
    void setVisible(ControlId id, bool visible) override;
    void setChecked(ControlId id, bool checked) override;
    void setUnderlined(ControlId id, bool underlined) override;
    void setFocus(ControlId id) override;
    void fillList(ControlId list, const std::vector<ListRow>& rows) override;
    void clearSelection(ControlId list) override;
    void showStatus(const std::string& text, StatusFrame frame, StatusIcon icon) override;
    void showRunState(bool watching) override;
    void useLanguage(Language language) override;
    void placeWindow(const WindowPlacement& placement) override;
    void showWindow() override;
    bool isShown() const override;
    std::optional<WindowGeometry> geometry() const override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override;

    // QWidget's own members of the same names stay reachable.
    using QWidget::setEnabled;
    using QWidget::setFocus;
    using QWidget::setVisible;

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
    QWidget* createControl(ControlId id, QButtonGroup* languageSwitches);
    void connectControls();
    // The widget of a control (a soft button's surface), and the soft
    // button of a control that is one (nullptr otherwise).
    QWidget* widgetOf(ControlId id) const;
    SoftButton* softButtonOf(ControlId id) const;
    QListWidget* listOf(ControlId id) const;

    MainWindowControls m_controls;
    std::vector<QWidget*> m_widgets;
    std::vector<SoftButton*> m_softButtons;
    QButtonGroup* m_languageSwitches = nullptr;
    std::unique_ptr<StatusBar> m_statusBar;
    bool m_shownOnce = false; // the window has been shown in this run
    WindowMessages m_messages;
    ConfigurationController m_controller;
};
