/*
 * Watches one folder through an overlapped directory read and turns each completion into a Found.
 * A successful open() leaves the first read under way; collect() takes a finished one, parses its
 * records and starts the next into the same buffer. m_pending tells whether a read is outstanding,
 * which decides whether collect() has a result to ask for and whether the destructor must cancel
 * and wait. The object owns the folder handle and the event.
 */
#include "shell/windows/folder_change_source.h"

#include "platform/windows/extended_path.h"

namespace
{

constexpr std::size_t kBufferBytes = 64 * 1024;
// The header writes the masks as plain numbers; this ties them to the system's flags: 0x01 | 0x02
// | 0x04 | 0x08 | 0x10 | 0x40 = 0x5F.
static_assert(FolderChangeSource::kEntryChanges ==
              (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION));
static_assert(FolderChangeSource::kFolderNames == FILE_NOTIFY_CHANGE_DIR_NAME);

// The XOR mixes the index's upper 32 bits into the serial number: serial 0x1234ABCD with index
// 0x00020000:00000005 gives 0x1236ABCD00000005.
unsigned long long identityFrom(const BY_HANDLE_FILE_INFORMATION& information)
{
    // The volume's serial number in the high half, the file index in the low.
    return (static_cast<unsigned long long>(information.dwVolumeSerialNumber) << 32) ^
           ((static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
            information.nFileIndexLow);
}

HANDLE openFolder(const std::filesystem::path& folder, DWORD flags)
{
    // Sharing delete access lets others rename or delete the folder while this handle is open.
    // CreateFileW opens a directory only with the backup flag.
    return CreateFileW(platform::extendedPath(folder).c_str(), FILE_LIST_DIRECTORY,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

// Errors with which a folder that is there refuses notifications.
bool refusesNotification(DWORD error)
{
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_PARAMETER;
}

} // namespace

FolderChangeSource::FolderChangeSource(HANDLE folder, HANDLE event, unsigned long what,
                                       unsigned long long identity)
    : m_folder(folder), m_event(event), m_what(what), m_identity(identity),
      m_buffer(kBufferBytes / sizeof(DWORD))
{
    m_overlapped.hEvent = m_event;
}

unsigned long long FolderChangeSource::identityOf(const std::filesystem::path& folder)
{
    HANDLE handle = openFolder(folder, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION information;
    // The attributes are looked at only after the call has filled the structure. A plain file
    // under this name yields 0, just as a missing folder does.
    const bool known = GetFileInformationByHandle(handle, &information) &&
                       (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    return known ? identityFrom(information) : 0;
}

FolderChangeSource::Opening FolderChangeSource::open(const std::filesystem::path& folder,
                                                     std::unique_ptr<FolderChangeSource>& source,
                                                     unsigned long what)
{
    // The former source goes first, so the caller holds none after any result but Opened.
    source.reset();
    HANDLE handle = openFolder(folder, FILE_FLAG_OVERLAPPED);
    if (handle == INVALID_HANDLE_VALUE)
        return Opening::Missing;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return Opening::Missing;
    }
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event) {
        CloseHandle(handle);
        return Opening::Missing;
    }
    std::unique_ptr<FolderChangeSource> opened(
        new FolderChangeSource(handle, event, what, identityFrom(information)));
    // From here the object owns both handles: when the first read fails, its destructor closes
    // them, without waiting since m_pending is still false.
    if (const DWORD error = opened->arm(); error != ERROR_SUCCESS)
        return refusesNotification(error) ? Opening::Refused : Opening::Missing;
    source = std::move(opened);
    return Opening::Opened;
}

FolderChangeSource::~FolderChangeSource()
{
    if (m_pending) {
        // The read writes into the buffer until the system has cancelled it.
        CancelIoEx(m_folder, &m_overlapped);
        // Cancelling only asks for the end; the TRUE makes this call block until the read is
        // really over, so that the buffer and m_overlapped can be freed.
        DWORD bytes = 0;
        GetOverlappedResult(m_folder, &m_overlapped, &bytes, TRUE);
    }
    CloseHandle(m_folder);
    CloseHandle(m_event);
}

DWORD FolderChangeSource::arm()
{
    // Clears the former read's status and byte count; hEvent stays as the constructor set it.
    m_overlapped.Internal = 0;
    m_overlapped.InternalHigh = 0;
    if (!ReadDirectoryChangesW(m_folder, m_buffer.data(), DWORD(kBufferBytes), FALSE, m_what,
                               nullptr, &m_overlapped, nullptr))
        return GetLastError();
    m_pending = true;
    return ERROR_SUCCESS;
}

void FolderChangeSource::parse(DWORD bytes, Found& found) const
{
    const auto* start = reinterpret_cast<const unsigned char*>(m_buffer.data());
    std::size_t offset = 0;
    while (offset + sizeof(FILE_NOTIFY_INFORMATION) <= bytes) {
        const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(start + offset);
        // FileNameLength counts bytes and the name has no terminator: 18 bytes make 9 characters.
        found.names.emplace_back(record->FileName, record->FileNameLength / sizeof(wchar_t));
        if (record->Action == FILE_ACTION_REMOVED || record->Action == FILE_ACTION_RENAMED_OLD_NAME)
            found.removed.push_back(found.names.back());
        found.changed = true;
        if (record->NextEntryOffset == 0)
            break;
        // The offset counts from this record, not from the buffer's start: 32 and then 40 lead to
        // a record at 72.
        offset += record->NextEntryOffset;
    }
}

FolderChangeSource::Found FolderChangeSource::collect()
{
    Found found;
    if (!m_pending)
        return found;
    DWORD bytes = 0;
    if (GetOverlappedResult(m_folder, &m_overlapped, &bytes, FALSE)) {
        m_pending = false;
        if (bytes == 0)
            found.changed = found.overflowed = true; // the system's buffer overflowed
        else
            parse(bytes, found);
    } else {
        const DWORD error = GetLastError();
        // The read is still outstanding, so m_pending stays true and no second read is started on
        // the same OVERLAPPED.
        if (error == ERROR_IO_INCOMPLETE)
            return found; // a signal given back while nothing completed
        m_pending = false;
        if (error != ERROR_NOTIFY_ENUM_DIR) {
            found.lost = true;
            return found;
        }
        found.changed = found.overflowed = true;
    }
    // Only now may the buffer be reused, since parse() has copied the names out. If this fails,
    // the names found are still returned along with lost.
    if (arm() != ERROR_SUCCESS)
        found.lost = true;
    return found;
}
