#pragma once

#include <string>

// Where the Windows edition keeps its files beside the settings (which live
// in the registry, shell/windows/registry_settings_store.h). Paths here are
// plain (not extended) wide paths, as the user reads them.
namespace platform
{

// The folder of the running pelorix.exe.
std::wstring programFolder();

// Whether a file can really be created in folder, or its LogError.ini
// written (tried, not guessed: Program Files is read-only for an ordinary
// user, whatever the attributes say). A LogError.ini there that is no
// regular file (a folder, a link) makes the folder count as not writable.
bool folderIsWritable(const std::wstring& folder);

// The per-user folder for the log when the program's folder is not
// writable: %LOCALAPPDATA%\Pelorix (the known folder when the variable is
// unset).
std::wstring userDataFolder();

// Where the error log goes for a program living in programFolder:
// programFolder\LogError.ini when a file can be written there, otherwise
// userDataFolder()\LogError.ini (its folder is made when the log is first
// written).
std::wstring errorLogPathFor(const std::wstring& programFolder);

} // namespace platform
