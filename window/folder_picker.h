#pragma once

#include <QString>

class MessageBoxes;
class QWidget;

// Object name of the folder dialog that browseFolder shows, so that a
// caller (or a test) can tell it from other modal windows.
inline constexpr char kFolderPickerObjectName[] = "folderPicker";

// Shows a modal dialog, owned by owner, in which the user browses to a
// folder; title is its window title (empty: none). A choice that is not an
// existing folder gives an error box and the dialog again. Returns the
// folder without a trailing "/" ("/" itself stays "/"), or "" when the
// user cancels. The error box is shown through boxes.
QString browseFolder(const QString& title, QWidget* owner, MessageBoxes& boxes);

// True when path names an existing folder (links to folders included).
// When false, the reason is the system's last error.
bool isFolder(const QString& path);
