/*
 * Makes names comparable without regard to letter case: nameKey() gives a key for maps and object
 * names, sameFolderName() compares two whole paths once folderText() has evened out their
 * separators.
 */
#include "shell/windows/name_case.h"

#include <windows.h>

namespace win32
{
namespace
{

std::wstring folderText(const std::filesystem::path& folder)
{
    // Works on the text alone, without asking the disk: "C:\in\x\..\" becomes "C:\in\" here and
    // "C:\in" below.
    std::wstring text = folder.lexically_normal().native();
    for (wchar_t& c : text) {
        if (c == L'/')
            c = L'\\';
    }
    // "C:\in\" and "C:\in" are one folder; a root keeps its separator.
    while (text.size() > 3 && text.back() == L'\\')
        text.pop_back();
    return text;
}

} // namespace

std::wstring nameKey(std::wstring_view name)
{
    std::wstring key(name);
    if (!key.empty())
        CharUpperBuffW(key.data(), DWORD(key.size()));
    return key;
}

bool sameFolderName(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const std::wstring left = folderText(a);
    const std::wstring right = folderText(b);
    return CompareStringOrdinal(left.data(), int(left.size()), right.data(), int(right.size()),
                                TRUE) == CSTR_EQUAL;
}

} // namespace win32
