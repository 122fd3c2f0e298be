#include "platform/windows/app_paths.h"

#include "platform/windows/extended_path.h"
#include "platform/windows/regular_file.h"
#include "platform/windows/temporary_names.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <shlobj.h>

namespace platform
{
namespace
{

constexpr wchar_t kLogName[] = L"LogError.ini";

std::wstring joined(const std::wstring& folder, std::wstring_view name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    path += name;
    return path;
}

std::wstring environmentVariable(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

std::wstring programFolder()
{
    // A path beyond MAX_PATH needs a bigger buffer: grown until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool folderIsWritable(const std::wstring& folder)
{
    if (folder.empty())
        return false;
    const std::wstring extended = extendedPath(folder);
    // The log itself, when it is there: can it be opened for writing?
    UniqueHandle log;
    FileState state;
    const DWORD error =
        openRegularFile(childPath(extended, kLogName), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, log, state);
    if (error == 0)
        return true;
    if (error != ERROR_FILE_NOT_FOUND)
        return false;
    // Otherwise: can a new file be made beside it? It goes when closed,
    // and has a temporary name of the copies in case it does not.
    const UniqueHandle probe(
        CreateFileW(childPath(extended, newCopyTemporaryName()).c_str(), GENERIC_WRITE, 0, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return probe.isOpen();
}

std::wstring userDataFolder()
{
    std::wstring base = environmentVariable(L"LOCALAPPDATA");
    if (base.empty()) {
        wchar_t* known = nullptr;
        if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK)
            base = known;
        CoTaskMemFree(known);
    }
    return joined(base, L"Pelorix");
}

std::wstring errorLogPathFor(const std::wstring& programFolder)
{
    return joined(folderIsWritable(programFolder) ? programFolder : userDataFolder(), kLogName);
}

} // namespace platform
