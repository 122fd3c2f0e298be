#pragma once

#include "statusbar/status_types.h"
#include "window/qt/main_window.h"
#include "window/qt/texts.h"

// The hint of each button that has one: the status bar shows it, with its
// icon, while the pointer rests on the button, and a button whose caption
// is "..." also takes it as its accessible name.
struct ButtonHint {
    SoftButton* MainWindowControls::*button;
    TextId text;
    StatusIcon icon;
};

inline constexpr ButtonHint kButtonHints[] = {
    {&MainWindowControls::sourceBrowse, TextId::HintChooseSource, StatusIcon::Warning},
    {&MainWindowControls::destinationBrowse, TextId::HintChooseDestination,
     StatusIcon::Information},
    {&MainWindowControls::addDestination, TextId::HintAddDestination, StatusIcon::Information},
    {&MainWindowControls::removeDestination, TextId::HintRemoveDestination, StatusIcon::Warning},
    {&MainWindowControls::backupBrowse, TextId::HintChooseBackup, StatusIcon::Information},
    {&MainWindowControls::addExtension, TextId::HintAddExtension, StatusIcon::Information},
    {&MainWindowControls::removeExtension, TextId::HintRemoveExtension, StatusIcon::Warning},
};
