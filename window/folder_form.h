#pragma once

#include <filesystem>

// The form in which the rows, the engine and the settings keep a folder:
// without a trailing separator, and a drive's root as the bare drive
// ("C:"), so that a destination on it reads "C:\*.dxf". The root "/" and a
// share's root (\\server\share) stay as they are.
std::filesystem::path keptFolderForm(std::filesystem::path path);

// The folder that a kept form names: a bare drive is its root ("C:\"),
// never the drive's current folder; any other path is itself.
std::filesystem::path folderNamedBy(const std::filesystem::path& kept);
