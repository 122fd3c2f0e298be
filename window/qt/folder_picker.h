#pragma once

#include <QString>

#include <optional>

class QWidget;

// Object name of the folder dialog that askForFolder shows, so that a
// caller (or a test) can tell it from other modal windows.
inline constexpr char kFolderPickerObjectName[] = "folderPicker";

// One showing of a modal dialog, owned by owner, in which the user browses
// to a folder; title is its window title (empty: none), and it opens at
// start. The folder chosen, as the dialog gives it, or nothing when the
// user cancels. Whether the choice is a folder at all is the caller's to
// check.
std::optional<QString> askForFolder(const QString& title, QWidget* owner, const QString& start);
