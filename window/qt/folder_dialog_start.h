#pragma once

#include <QString>

// The folder the folder dialog opens at for a row that holds rowFolder:
// the folder itself when it exists, else its nearest existing parent, else
// (an empty row, or a path that is not absolute) the home folder. The
// program's working directory is never used: it is wherever the program
// happened to be started.
QString folderDialogStart(const QString& rowFolder);
