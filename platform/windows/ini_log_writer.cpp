/*
 * Writes one entry into the log by opening the file, letting the kept indexes make the change
 * through offset-based access, and closing it again. IniLogWriter::write passes the file's
 * identity and size as found at opening, and its callback gives back the identity after the
 * change, so that the next write can tell whether the file is still as it was left. HandleAccess
 * carries out the reads, writes and size changes on the one open handle. Missing folders are made
 * on the way, only after a first open has failed for want of them.
 */
#include "platform/windows/ini_log_writer.h"

#include "engine/ini_sections.h"
#include "engine/system_error.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/file_state.h"
#include "platform/windows/unique_handle.h"

#include <algorithm>
#include <cstdint>

namespace platform
{
namespace
{

// ReadFile and WriteFile take the offset as two 32-bit halves: offset 4294967301 (2^32 + 5)
// becomes OffsetHigh 1 and Offset 5.
OVERLAPPED at(std::int64_t offset)
{
    OVERLAPPED place{};
    place.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFF);
    place.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    return place;
}

// The open log, read and written at offsets; the system's error codes.
class HandleAccess : public IniFileAccess
{
public:
    explicit HandleAccess(HANDLE file) : m_file(file) {}

    // The bytes land in data from start on; what stood before start stays, and anything after
    // start + length is cut off. On an error data keeps its new size, with the rest not filled
    // from the file.
    int readAt(std::int64_t offset, std::int64_t length, std::string& data,
               std::size_t start) override
    {
        data.resize(start + std::size_t(length));
        std::int64_t done = 0;
        while (done < length) {
            OVERLAPPED place = at(offset + done);
            // One call's length is a DWORD, so a longer range goes in pieces of at most 1 GiB.
            const auto piece = DWORD(std::min<std::int64_t>(length - done, 1 << 30));
            DWORD got = 0;
            if (!ReadFile(m_file, data.data() + start + done, piece, &got, &place))
                return int(GetLastError());
            if (got == 0)
                return ERROR_HANDLE_EOF; // the file shrank under us
            done += got;
        }
        return 0;
    }

    // Goes on after a partial write from where it stopped. A write that succeeds with no bytes put
    // counts as an error, as the loop would otherwise never end.
    int writeAt(std::int64_t offset, std::string_view data) override
    {
        std::size_t done = 0;
        while (done < data.size()) {
            OVERLAPPED place = at(offset + std::int64_t(done));
            const auto piece = DWORD(std::min<std::size_t>(data.size() - done, 1 << 30));
            DWORD put = 0;
            if (!WriteFile(m_file, data.data() + done, piece, &put, &place))
                return int(GetLastError());
            if (put == 0)
                return ERROR_WRITE_FAULT;
            done += put;
        }
        return 0;
    }

    // Sets the file's end by handle, whatever the file position is; bytes beyond size are gone.
    int truncateAt(std::int64_t size) override
    {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        return SetFileInformationByHandle(m_file, FileEndOfFileInfo, &end, sizeof end)
                   ? 0
                   : int(GetLastError());
    }

private:
    HANDLE m_file;
};

// Opens the log as a regular file only: a link is not followed, anything
// but a regular file on a disk is refused.
DWORD openLog(const std::wstring& path, UniqueHandle& file, FileState& state)
{
    // OPEN_ALWAYS makes a missing file but no missing folder. With FILE_FLAG_OPEN_REPARSE_POINT a
    // link is opened itself, so the attribute check below sees the link and not its target.
    auto open = [&] {
        return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr));
    };
    file = open();
    // Only a missing folder is worth a second try; any other error is returned as it is.
    if (!file.isOpen() && GetLastError() == ERROR_PATH_NOT_FOUND) {
        if (const DWORD error = makeFolders(folderOf(path)))
            return error;
        file = open();
    }
    if (!file.isOpen())
        return GetLastError();
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return DWORD(OwnError::NotRegularFile);
    if (const DWORD error = readFileState(file.get(), state))
        return error;
    // Asked of the open handle and not of the path, so the file judged here is the very one that
    // is written afterwards.
    if (state.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return DWORD(OwnError::SymbolicLink);
    return 0;
}

} // namespace

IniLogWriter::IniLogWriter() : m_indexes(kWindowsLogRules) {}

DWORD IniLogWriter::write(const std::wstring& path, std::string_view section, std::string_view key,
                          std::string_view value)
{
    UniqueHandle file;
    FileState state;
    DWORD error = openLog(path, file, state);
    if (error == 0) {
        HandleAccess access(file.get());
        error = DWORD(m_indexes.write(path, access, state.identity(), state.size, section, key,
                                      value, [&file](FileIdentity& after) {
                                          // The last write time set now, explicitly, so that
                                          // closing the file does not move it on: the next
                                          // write sees the state noted here, unless someone
                                          // else wrote in between.
                                          FILETIME now;
                                          GetSystemTimeAsFileTime(&now);
                                          SetFileTime(file.get(), nullptr, nullptr, &now);
                                          FileState written;
                                          // Read after the time is set, so that the identity
                                          // handed back holds the new time and size. A failure
                                          // goes back as the callback's result.
                                          const DWORD failed = readFileState(file.get(), written);
                                          after = written.identity();
                                          return int(failed);
                                      }));
    }
    // A close can report a write error that the writes did not.
    if (!file.reset() && error == 0) {
        error = GetLastError();
        // The state noted for this file came from before the failed close, so its index is dropped
        // and not used for the next write.
        m_indexes.forget(path);
    }
    return error;
}

// Tries the folder itself first and climbs only when its parent is missing: for "\\?\C:\a\b" with
// no a, the first try fails, the call for "\\?\C:\a" makes that, and then b is made. A folder that
// exists already is a success.
DWORD makeFolders(const std::wstring& folder)
{
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return 0;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? 0
                   : ERROR_DIRECTORY; // something else holds a folder's name
    }
    // folderOf gives a root back unchanged, which ends the climb on a drive that is not there.
    const std::wstring parent = folderOf(folder);
    if (error != ERROR_PATH_NOT_FOUND || parent == folder)
        return error;
    if ((error = makeFolders(parent)) != 0)
        return error;
    return CreateDirectoryW(folder.c_str(), nullptr) ? 0 : GetLastError();
}

} // namespace platform
