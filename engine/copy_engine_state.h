#pragma once

#include "engine/copy_engine.h"
#include "engine/record_list.h"
#include "platform/linux/ini_log_writer.h"
#include "platform/linux/path_codec.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The system's local time, the engine's clock unless another is set.
LocalTime systemLocalTime();

struct CopyEngine::State {
    bool running = false;
    std::filesystem::path sourceFolder;
    std::filesystem::path backupFolder;
    std::int16_t backupSwitch = 0;
    RecordList files;
    RecordList destinations;
    RecordList extensions;
    RecordList errors;

    WriterCheck* writerCheck = nullptr;
    std::int32_t waiting = 0;      // files the last run left for a later one
    std::int32_t beingWritten = 0; // of them, those a writer is at work on
    std::function<LocalTime()> clock = systemLocalTime;
    std::filesystem::path logPathOverride;
    std::filesystem::path logPath; // fixed at the start of each run
    platform::IniLogWriter log;
    int lastError = 0; // the reason of the failure recorded last
    // Why the first log line of the run that failed was not written (0: none).
    int logWriteError = 0;
};

// The case-insensitive comparison the engine uses for folders and
// extensions, on their decoded texts.
inline bool sameTextIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
inline bool sameFolderIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return sameTextIgnoringCase(platform::textFromPath(a), platform::textFromPath(b));
}
bool sameExtensionIgnoringCase(const std::string& a, const std::string& b);
