#pragma once

#include "shell/engine_lists.h"

#include <cstdint>
#include <filesystem>
#include <string>

class WriterCheck;

// The copy engine as the window's controller drives it: the configuration
// beside the two lists, one copy run and its report. The names and
// meanings are the copy engine's (engine/copy_engine.h).
class ControlledEngine : public EngineLists
{
public:
    virtual std::filesystem::path sourceFolder() const = 0;
    virtual void setSourceFolder(const std::filesystem::path& folder) = 0;
    virtual std::filesystem::path backupFolder() const = 0;
    virtual void setBackupFolder(const std::filesystem::path& folder) = 0;
    // Any nonzero value means on.
    virtual std::int16_t backupSwitch() const = 0;
    virtual void setBackupSwitch(std::int16_t enabled) = 0;

    // What tells the run whether a file is ready to move; not owned.
    virtual void setWriterCheck(WriterCheck* check) = 0;
    // One copy run; the number of failures it recorded.
    virtual std::int32_t runCopy() = 0;
    // The failures of the last run, one per line, names as the window shows
    // them, and as the log writes them.
    virtual std::string errorReport() const = 0;
    virtual std::string errorReportAsLogged() const = 0;
    // Of the failures, the sources that reached their destinations but
    // could not be deleted.
    virtual std::int32_t deletionFailureCount() const = 0;
    // Files of the last run that a writer still has open.
    virtual std::int32_t beingWrittenCount() const = 0;
    // The log the last run used, and why it could not write a line (0: it
    // wrote every line).
    virtual std::filesystem::path errorLogPath() const = 0;
    virtual int logWriteError() const = 0;
    // The system's message for an error code, with its trailing line break.
    virtual std::string errorText(std::int32_t code) const = 0;
};

// Makes the engine when the window loads and lets it go when it unloads.
class EngineHost
{
public:
    virtual ~EngineHost() = default;
    virtual ControlledEngine& makeEngine() = 0;
    virtual void releaseEngine() = 0;
};
