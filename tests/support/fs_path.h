#pragma once

// The tests' texts as the paths that the Linux system layer takes: the
// name's bytes, undecodable ones included (see shell/qt/path_codec.h).
#include "shell/qt/path_codec.h"

#include <QString>

#include <filesystem>

inline std::filesystem::path fsPath(const QString& text)
{
    return platform::pathFromText(text);
}
