#pragma once

#include <QString>

class MessageBoxes;
class QWidget;

// Object name of the folder dialog that browseFolder shows, so that a
// caller (or a test) can tell it from other modal windows.
inline constexpr char kFolderPickerObjectName[] = "folderPicker";

// Shows a modal dialog, owned by owner, in which the user browses to a
// folder; title is its window title (empty: none). It opens at rowFolder
// (the folder the row holds) or the nearest folder to it that exists, and
// at the home folder for an empty row. A choice that is not an existing
// folder gives an error box, shown through boxes, and the dialog again.
// Returns the folder without a trailing "/" ("/" itself stays "/"), or ""
// when the user cancels.
QString browseFolder(const QString& title, QWidget* owner, MessageBoxes& boxes,
                     const QString& rowFolder = {});

// True when path names an existing folder (links to folders included).
bool isFolder(const QString& path);
// 0 when path names an existing folder (links followed), else the reason.
int folderError(const QString& path);
