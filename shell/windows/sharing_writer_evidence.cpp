/*
 * Tells from the system whether a file has a writer, when it last changed and whether it is gone.
 * Nothing is kept between calls: every answer comes from a new query by path, and the identities
 * passed in go unused. writerSeen and recheckWriters share one probe, a brief open that denies
 * writing to others.
 */
#include "shell/windows/sharing_writer_evidence.h"

#include "platform/windows/extended_path.h"
#include "shell/watch_timing.h"
#include "shell/windows/file_times.h"

#include <windows.h>

namespace
{

// An open that no writer may share: refused while one has the file open.
bool writerAtWork(const std::filesystem::path& path)
{
    HANDLE file = CreateFileW(platform::extendedPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Only a sharing violation counts as a writer; a missing file or denied access fails too but
    // gives false.
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    // Closed at once, since this handle itself keeps new writers out while it is open.
    CloseHandle(file);
    return false;
}

} // namespace

bool SharingWriterEvidence::writerSeen(const std::filesystem::path& file, const FileIdentity&)
{
    return writerAtWork(file);
}

void SharingWriterEvidence::recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now)
{
    for (WriterRecheck& asked : files) {
        // An entry without a writer keeps its askAgainAt as it came.
        if (writerAtWork(asked.file))
            asked.askAgainAt = now + watch_timing::kWriterLookEvery;
    }
}

std::vector<WriterEvidence::WallClock::time_point>
SharingWriterEvidence::changeTimes(const std::filesystem::path& file, const FileIdentity*)
{
    // Attributes only: such an open takes part in no share mode, so it
    // disturbs no writer.
    HANDLE handle =
        CreateFileW(platform::extendedPath(file).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        FILE_BASIC_INFO information;
        const bool read =
            GetFileInformationByHandleEx(handle, FileBasicInfo, &information, sizeof(information));
        CloseHandle(handle);
        // A failed read falls through to the query by path, which has no change time and so gives
        // one time instead of two.
        if (read)
            return {win32::wallTimeOf(information.LastWriteTime.QuadPart),
                    win32::wallTimeOf(information.ChangeTime.QuadPart)};
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(platform::extendedPath(file).c_str(), GetFileExInfoStandard, &data))
        return {};
    return {win32::wallTimeOf(data.ftLastWriteTime)};
}

bool SharingWriterEvidence::isGone(const std::filesystem::path& file)
{
    if (GetFileAttributesW(platform::extendedPath(file).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    // Other errors, such as denied access, leave the question open and do not count as gone.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
