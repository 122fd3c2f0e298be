#pragma once

#include "statusbar/status_types.h"
#include "window/control_table.h"
#include "window/texts.h"

// The hint of each button that has one: the status bar shows it, with its
// icon, while the pointer rests on the button, and a button whose caption
// is "..." also takes it as its accessible name.
struct ControlHint {
    ControlId button;
    TextId text;
    StatusIcon icon;
};

inline constexpr ControlHint kControlHints[] = {
    {ControlId::SourceBrowse, TextId::HintChooseSource, StatusIcon::Warning},
    {ControlId::DestinationBrowse, TextId::HintChooseDestination, StatusIcon::Information},
    {ControlId::AddDestination, TextId::HintAddDestination, StatusIcon::Information},
    {ControlId::RemoveDestination, TextId::HintRemoveDestination, StatusIcon::Warning},
    {ControlId::BackupBrowse, TextId::HintChooseBackup, StatusIcon::Information},
    {ControlId::AddExtension, TextId::HintAddExtension, StatusIcon::Information},
    {ControlId::RemoveExtension, TextId::HintRemoveExtension, StatusIcon::Warning},
};
