#pragma once

#include "engine/error_log_file.h"
#include "platform/linux/ini_log_writer.h"

// The error log file on Linux: "LogError.ini" beside the program or in the
// per-user state folder (see errorLogPath), updated by IniLogWriter.
class LinuxErrorLogFile : public ErrorLogFile
{
public:
    std::filesystem::path defaultPath() override;
    SystemError write(const std::filesystem::path& path, const std::string& section,
                      const std::string& key, const std::string& value) override;

private:
    platform::IniLogWriter m_writer;
};
