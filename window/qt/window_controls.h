#pragma once

#include "window/control_table.h"
#include "window/texts.h"

#include <QListWidget>

#include <algorithm>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class RunIndicator;
class SoftButton;

// The window's controls, in screen order (see window/control_table.cpp),
// by name and by ControlId. Data only: the window builds them
// (control_building.h), the view sets them, the event routing listens to
// them.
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

    // The four language switches; the id of each is its language's number.
    QButtonGroup* languageSwitches = nullptr;
    // By ControlId: the widget of each control (a soft button's surface),
    // and the soft button of each control that is one (nullptr otherwise).
    std::vector<QWidget*> widgets;
    std::vector<SoftButton*> softButtons;
    // The widgets the tab key walks, in tab order (window/tab_order.h).
    std::vector<QWidget*> tabStops;

    // The switch of a language.
    QRadioButton* languageSwitch(Language language) const
    {
        switch (language) {
        case Language::Czech:
            return czechSwitch;
        case Language::English:
            return englishSwitch;
        case Language::Spanish:
            return spanishSwitch;
        case Language::None:
            break;
        }
        return noLanguageSwitch;
    }
    QWidget* widgetOf(ControlId id) const { return widgets[std::size_t(id)]; }
    // The control whose widget object is, if it is one.
    std::optional<ControlId> idOf(const QObject* object) const
    {
        const auto found = std::find(widgets.begin(), widgets.end(), object);
        if (found == widgets.end())
            return std::nullopt;
        return ControlId(found - widgets.begin());
    }
    SoftButton* softButtonOf(ControlId id) const { return softButtons[std::size_t(id)]; }
    // The list box of a control that is one (nullptr otherwise).
    QListWidget* listOf(ControlId id) const { return qobject_cast<QListWidget*>(widgetOf(id)); }
};
