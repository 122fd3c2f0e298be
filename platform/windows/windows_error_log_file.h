#pragma once

#include "engine/error_log_file.h"
#include "platform/windows/ini_log_writer.h"

// The error log file on Windows: "LogError.ini" beside pelorix.exe, or in
// %LOCALAPPDATA%\Pelorix when the program's folder is not writable (see
// errorLogPathFor), written by IniLogWriter.
class WindowsErrorLogFile : public ErrorLogFile
{
public:
    std::filesystem::path defaultPath() override;
    SystemError write(const std::filesystem::path& path, const std::string& section,
                      const std::string& key, const std::string& value) override;

private:
    platform::IniLogWriter m_writer;
};
