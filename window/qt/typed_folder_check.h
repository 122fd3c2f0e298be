#pragma once

#include "window/qt/texts.h"
#include <QString>

#include <QtGlobal>

#include <optional>

// Checks a folder path that the user typed. Gives no value when path names
// an existing folder, otherwise the error box text: the path, a line
// break, and why it is refused. A path that is not absolute is refused
// with a reason of our own: it would be taken relative to whatever folder
// the program was started in. A missing or unreachable folder (the empty
// path too) gives the system's reason from the folder check.
std::optional<QString> typedFolderRefusal(const QString& path, Language language);
