/*
 * Finds leftover temporary files of copies in one folder and lets the engine's routine decide
 * which go. SearchedFolder lists the matching names and opens one on request; the OpenedCandidate
 * it returns answers for the file's age and deletes it. Both work through the same handle, so the
 * file whose times were read is the file that is removed, even if its name has changed in between.
 */
#include "platform/windows/stale_temporaries.h"

#include "engine/copy_temporaries.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/file_times.h"
#include "platform/windows/open_file_delete.h"
#include "platform/windows/regular_file.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace platform
{
namespace
{

// When anything last happened to the file: made, written, or changed
// otherwise (a copy sets its file's last write time back to the source's
// near its end, which changes the change time).
bool lastTouched(HANDLE file, std::int64_t* ticks)
{
    // Asked of the handle, as the change time is not among the times a folder search gives.
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return false;
    *ticks = std::max(
        {basic.CreationTime.QuadPart, basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart});
    return true;
}

// A leftover opened beside a copy that may still be writing it, which
// shares deletes; deleted through this very handle.
class OpenedCandidate final : public TemporaryCandidate
{
public:
    explicit OpenedCandidate(UniqueHandle file) : m_file(std::move(file)) {}
    bool touchedAfter(std::int64_t cutoffMs) override
    {
        std::int64_t touched = 0;
        // A file whose times cannot be read counts as touched after every cutoff. The cutoff is in
        // milliseconds since 1970, at 10000 ticks each: 1000 ms is 10000000 ticks past
        // kUnixEpochTicks.
        return !lastTouched(m_file.get(), &touched) || touched > cutoffMs * 10000 + kUnixEpochTicks;
    }
    bool remove() override { return deleteOpenFile(m_file.get()) == 0; }

private:
    UniqueHandle m_file;
};

class SearchedFolder final : public TemporaryFolder
{
public:
    explicit SearchedFolder(const std::wstring& folder) : m_folder(folder) {}
    void forEachName(const std::function<void(std::string_view)>& found) override
    {
        WIN32_FIND_DATAW entry;
        const UniqueFind search(FindFirstFileExW(childPath(m_folder, L".pelorix-*").c_str(),
                                                 FindExInfoBasic, &entry, FindExSearchNameMatch,
                                                 nullptr, 0));
        if (!search.isOpen())
            return;
        do {
            // Folders and reparse points are passed over by the attributes the search already
            // gives, without opening them.
            constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
            if ((entry.dwFileAttributes & kNotAFile) == 0)
                found(utf8Of(entry.cFileName));
        } while (FindNextFileW(search.get(), &entry));
    }
    // The file is checked afresh on opening, as it may have changed since it was listed; null when
    // it cannot be opened as a regular file. Writes must be shared, since a running copy's handle
    // has write access and the open would fail otherwise.
    std::unique_ptr<TemporaryCandidate> candidate(std::string_view name) override
    {
        UniqueHandle file;
        FileState state;
        if (openRegularFile(childPath(m_folder, wideOf(name)), kDeleteAccess,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, file,
                            state) != 0)
            return nullptr;
        return std::make_unique<OpenedCandidate>(std::move(file));
    }

private:
    std::wstring m_folder;
};

} // namespace

int removeStaleTemporaries(const std::wstring& folder,
                           const std::function<std::int64_t()>& cutoffMs)
{
    SearchedFolder searched(folder);
    return ::removeStaleTemporaries(searched, cutoffMs);
}

} // namespace platform
