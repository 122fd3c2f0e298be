#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

// One showing of the system's folder dialog (IFileOpenDialog picking
// folders), owned by owner (null: on its own), with title (UTF-8; empty:
// the system's own) and opened at start. The folder chosen, or nothing
// when the user cancelled. Whether the choice is a folder at all is the
// caller's to check.
std::optional<std::filesystem::path> askForFolder(HWND owner, const std::string& title,
                                                  const std::filesystem::path& start);
