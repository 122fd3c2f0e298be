#include "platform/linux/linux_error_log_file.h"

#include "platform/linux/app_paths.h"
#include "platform/linux/system_error.h"

std::filesystem::path LinuxErrorLogFile::defaultPath()
{
    return platform::errorLogFile();
}

SystemError LinuxErrorLogFile::write(const std::filesystem::path& path, const std::string& section,
                                     const std::string& key, const std::string& value)
{
    if (m_writer.write(path, section, key, value))
        return {};
    return platform::systemError(m_writer.error());
}
