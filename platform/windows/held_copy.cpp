#include "platform/windows/held_copy.h"

#include "engine/copy_progress.h"
#include "engine/system_error.h"
#include "platform/windows/extended_path.h"
#include "platform/windows/open_file_delete.h"
#include "platform/windows/target_look.h"
#include "platform/windows/temporary_names.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_held_source.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform
{
namespace
{

// Reads and writes of 1 MiB: into or out of a share each one is a round
// trip, and on a local disk larger pieces gain nothing.
constexpr std::int64_t kPiece = std::int64_t{1} << 20;

// The attributes a copy keeps; the others (compressed, encrypted, sparse,
// a reparse point, offline) describe how the source is stored, not what
// it is.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A new hidden file beside the target, with a name of the copies' own
// pattern, that no one else may write; renames (its own, into place) and
// readers are shared.
DWORD createTemporary(const std::wstring& folder, UniqueHandle& file, std::wstring& path)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        path = childPath(folder, newCopyTemporaryName());
        file = UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE | kDeleteAccess,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.isOpen())
            return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return error;
    }
    return ERROR_FILE_EXISTS;
}

DWORD writeAll(HANDLE out, const char* data, DWORD length)
{
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(out, data, length, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        data += written;
        length -= written;
    }
    return 0;
}

// Copies the source from its start to its end as it is now; *copied is the
// number of bytes that reached out.
DWORD copyData(HANDLE in, HANDLE out, std::int64_t expected, std::int64_t* copied,
               CopyProgress& progress)
{
    // No bigger than the file needs (one more read then finds its end).
    const auto size = DWORD(std::clamp<std::int64_t>(expected, 4096, kPiece));
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(size);
    for (;;) {
        // An explicit offset: the handle's own file position is shared by
        // every thread that copies this source.
        OVERLAPPED at{};
        at.Offset = DWORD(std::uint64_t(*copied) & 0xFFFFFFFF);
        at.OffsetHigh = DWORD(std::uint64_t(*copied) >> 32);
        DWORD got = 0;
        if (!ReadFile(in, buffer.get(), size, &got, &at)) {
            const DWORD error = GetLastError();
            return error == ERROR_HANDLE_EOF ? 0 : error;
        }
        if (got == 0)
            return 0;
        if (const DWORD error = writeAll(out, buffer.get(), got))
            return error;
        *copied += got;
        progress.copied(std::uint64_t(*copied));
    }
}

// The source's times and attributes, set on the copy's own handle; the
// times stay, as they were set explicitly.
DWORD keepSourceState(HANDLE out, const FileState& source)
{
    FILE_BASIC_INFO basic{};
    basic.LastAccessTime.QuadPart = source.lastAccess;
    basic.LastWriteTime.QuadPart = source.lastWrite;
    const DWORD kept = source.attributes & kKeptAttributes;
    basic.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(out, FileBasicInfo, &basic, sizeof basic) ? 0
                                                                                : GetLastError();
}

// Replaces the target with the finished copy in one step, written through
// to the disk. A read-only target is replaced as any other (as on Linux,
// where a file's own mode does not keep it from being replaced); it keeps
// its attribute when it is not.
DWORD putInPlace(const std::wstring& temporary, const std::wstring& target)
{
    constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(temporary.c_str(), target.c_str(), kFlags))
        return 0;
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_READONLY) == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return error;
    const DWORD writable = attributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
    if (!SetFileAttributesW(target.c_str(), writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL))
        return error;
    if (MoveFileExW(temporary.c_str(), target.c_str(), kFlags))
        return 0;
    const DWORD again = GetLastError();
    SetFileAttributesW(target.c_str(), attributes);
    return again;
}

} // namespace

WindowsCopySteps::WindowsCopySteps(const WindowsHeldSource& source, const std::wstring& folder,
                                   std::wstring_view name, const CopyStepHook* stepHook)
    : m_source(source), m_folder(folder), m_name(name), m_target(childPath(folder, name)),
      m_stepHook(stepHook)
{
}

SystemError WindowsCopySteps::sourceReadable()
{
    return windowsError(m_source.handle() == INVALID_HANDLE_VALUE ? ERROR_INVALID_HANDLE : 0);
}

FileIdentity WindowsCopySteps::lookAtTarget()
{
    FileState existing;
    return platform::lookAtTarget(m_target, existing) ? existing.identity() : FileIdentity();
}

SystemError WindowsCopySteps::checkStoredSpelling()
{
    return windowsError(platform::checkStoredSpelling(m_target, m_name));
}

SystemError WindowsCopySteps::createTemporary()
{
    if (const DWORD error = platform::createTemporary(m_folder, m_out, m_temporary))
        return windowsError(error);
    // Room for all of it at once, against fragments; only a hint.
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = m_source.state().size;
    SetFileInformationByHandle(m_out.get(), FileAllocationInfo, &room, sizeof room);
    return {};
}

SystemError WindowsCopySteps::copyData(CopyProgress& progress, std::int64_t& copied)
{
    copied = 0;
    return windowsError(platform::copyData(m_source.handle(), m_out.get(), m_source.state().size,
                                           &copied, progress));
}

SystemError WindowsCopySteps::dataCopied()
{
    if (m_stepHook && *m_stepHook)
        return windowsError((*m_stepHook)(CopyStep::DataCopied, m_temporary));
    return {};
}

SystemError WindowsCopySteps::sourceNow(FileIdentity& now)
{
    // No writer can have been at work (the hold shares no writes), but a
    // program that had the file mapped writable before can still change it.
    FileState after;
    if (const DWORD error = readFileState(m_source.handle(), after))
        return windowsError(error);
    now = after.identity();
    return {};
}

SystemError WindowsCopySteps::writtenSize(std::int64_t& size)
{
    if (const DWORD error = readFileState(m_out.get(), m_written))
        return windowsError(error);
    size = m_written.size;
    return {};
}

SystemError WindowsCopySteps::keepSourceState()
{
    return windowsError(platform::keepSourceState(m_out.get(), m_source.state()));
}

SystemError WindowsCopySteps::publish()
{
    // On the disk before it takes the target's name: the batch's flush then
    // has nothing left to wait for.
    if (!FlushFileBuffers(m_out.get()))
        return lastWindowsError();
    if (const DWORD error = putInPlace(m_temporary, m_target))
        return windowsError(error);
    m_out.reset();
    return {};
}

void WindowsCopySteps::discardTemporary()
{
    // Through its handle, whatever its name is by now.
    if (m_out.isOpen())
        deleteOpenFile(m_out.get());
    m_out.reset();
}

FileIdentity WindowsCopySteps::lookAtSourceName()
{
    FileState sourceNow;
    return platform::lookAtTarget(m_source.path(), sourceNow) ? sourceNow.identity()
                                                              : FileIdentity();
}

FileIdentity WindowsCopySteps::copyIdentity()
{
    return identityWithFileOf(m_source.state(), m_written);
}

} // namespace platform
