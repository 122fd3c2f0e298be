#pragma once

#include <filesystem>
#include <string>

// Names are bytes on some systems, and not every name is valid UTF-8. The
// texts the window composes around a path (questions, refusals, status
// lines) hold it in one of the engine's two forms (engine/name_escaping.h).

// As the window shows it: each byte that is not part of valid UTF-8 as
// "\xHH" (upper-case hex), everything else as it is.
std::string displayPath(const std::filesystem::path& path);

// As the error log writes it, for a message on one line (standard error):
// each byte that is not valid UTF-8 and each control character as \xHH, a
// backslash doubled.
std::string loggedName(const std::filesystem::path& path);
