/*
 * Derives the default log path from the program's own folder, and passes each entry to one writer
 * kept for the object's life, with the path in extended form and the resulting code as a
 * SystemError.
 */
#include "platform/windows/windows_error_log_file.h"

#include "platform/windows/app_paths.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/windows_error.h"

std::filesystem::path WindowsErrorLogFile::defaultPath()
{
    return std::filesystem::path(platform::errorLogPathFor(platform::programFolder()));
}

SystemError WindowsErrorLogFile::write(const std::filesystem::path& path,
                                       const std::string& section, const std::string& key,
                                       const std::string& value)
{
    return platform::windowsError(
        m_writer.write(platform::extendedPath(path), section, key, value));
}
