#include "platform/windows/windows_journal_files.h"

#include "platform/windows/app_paths.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/ini_log_writer.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/windows_error.h"

#include <windows.h>

#include <array>

namespace
{

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

platform::UniqueHandle opened(const std::filesystem::path& path, DWORD access, DWORD disposition)
{
    return platform::UniqueHandle(CreateFileW(platform::extendedPath(path).c_str(), access,
                                              kShareAll, nullptr, disposition,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

JournalFiles::End WindowsJournalFiles::end(const std::filesystem::path& path)
{
    const platform::UniqueHandle file = opened(path, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size;
    if (!file.isOpen() || !GetFileSizeEx(file.get(), &size))
        return {0, true, platform::lastWindowsError()};
    End end{std::uint64_t(size.QuadPart), true, {}};
    if (end.size == 0)
        return end;
    LARGE_INTEGER last;
    last.QuadPart = size.QuadPart - 1;
    char byte = '\n';
    DWORD got = 0;
    if (SetFilePointerEx(file.get(), last, nullptr, FILE_BEGIN) &&
        ReadFile(file.get(), &byte, 1, &got, nullptr) && got == 1)
        end.endsLine = byte == '\n';
    return end;
}

SystemError WindowsJournalFiles::append(const std::filesystem::path& path, std::string_view bytes)
{
    const platform::UniqueHandle file = opened(path, FILE_APPEND_DATA, OPEN_ALWAYS);
    if (!file.isOpen())
        return platform::lastWindowsError();
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = bytes.size() > 0x40000000 ? 0x40000000 : DWORD(bytes.size());
        if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr))
            return platform::lastWindowsError();
        if (written == 0)
            return platform::windowsError(ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
    return {};
}

SystemError WindowsJournalFiles::makeFolders(const std::filesystem::path& folder)
{
    return platform::windowsError(platform::makeFolders(platform::extendedPath(folder)));
}

SystemError WindowsJournalFiles::replace(const std::filesystem::path& from,
                                         const std::filesystem::path& to)
{
    return MoveFileExW(platform::extendedPath(from).c_str(), platform::extendedPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING)
               ? SystemError()
               : platform::lastWindowsError();
}

JournalFiles::Contents WindowsJournalFiles::read(const std::filesystem::path& path)
{
    const platform::UniqueHandle file = opened(path, GENERIC_READ, OPEN_EXISTING);
    if (!file.isOpen())
        return {{}, platform::lastWindowsError()};
    Contents contents;
    std::array<char, 65536> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer.data(), DWORD(buffer.size()), &got, nullptr))
            return {std::move(contents.bytes), platform::lastWindowsError()};
        if (got == 0)
            return contents;
        contents.bytes.append(buffer.data(), got);
    }
}

ActivityTime WindowsJournalFiles::now()
{
    FILETIME utc;
    GetSystemTimeAsFileTime(&utc);
    FILETIME localTicks;
    SYSTEMTIME local;
    if (!FileTimeToLocalFileTime(&utc, &localTicks) || !FileTimeToSystemTime(&localTicks, &local))
        return {};
    const auto ticks = [](const FILETIME& time) {
        return (std::int64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // 10,000,000 ticks of 100 ns to the second, 60 seconds to the minute.
    const std::int64_t offsetMinutes = (ticks(localTicks) - ticks(utc)) / 600000000;
    return {local.wYear,   local.wMonth,  local.wDay,        local.wHour,
            local.wMinute, local.wSecond, int(offsetMinutes)};
}

namespace platform
{

std::filesystem::path activityJournalFolder()
{
    return std::filesystem::path(userDataFolder());
}

} // namespace platform
