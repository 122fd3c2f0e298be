#pragma once

#include "engine/local_time.h"
#include "shell/qt/path_codec.h"

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <string>

// The copy engine's paths and texts as the Qt side of the tests writes and
// compares them: a path's bytes and an extension's through the program's
// own codec, so that a name that is not UTF-8 keeps its bytes.
inline QString text(const std::filesystem::path& path)
{
    return platform::textFromPath(path);
}
inline QString text(const std::string& bytes)
{
    return platform::textFromNameBytes(bytes);
}
inline std::filesystem::path enginePath(const QString& path)
{
    return platform::pathFromText(path);
}
inline std::string engineText(const QString& text)
{
    return platform::nameBytesFromText(text);
}
// A moment of a test's clock as the engine's clock tells it.
inline LocalTime localTimeOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(),  date.month(),   date.day(),
            clock.hour(), clock.minute(), time.toMSecsSinceEpoch()};
}
