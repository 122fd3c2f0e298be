// What pelorix.exe carries (data/windows/pelorix.rc): its icon, its
// manifest and the project's version.

#include "windows_test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace windows_test
{
namespace
{

// pelorix.exe at the top of the build folder, above this program's.
std::wstring programPath()
{
    // 32768 characters hold the longest path Windows can give, so a build folder beyond MAX_PATH
    // is not cut short.
    wchar_t path[32768];
    const std::wstring self(path, GetModuleFileNameW(nullptr, path, 32768));
    // Each cut at the last backslash drops one level: C:\b\tests\t.exe becomes C:\b\tests, then
    // C:\b, which gives C:\b\pelorix.exe.
    const std::wstring tests = self.substr(0, self.find_last_of(L'\\'));
    return tests.substr(0, tests.find_last_of(L'\\')) + L"\\pelorix.exe";
}

TEST(ProgramResources, TheIconTheManifestAndTheVersion)
{
    const std::wstring program = programPath();
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no pelorix.exe in this build";
    // Loaded as data, the program runs none of its code and needs none of its DLLs; only its
    // resources can be reached.
    const HMODULE module = LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);

    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    // A resource has no terminating null, so its length must come from SizeofResource. The string
    // is a copy; the resource's own memory goes with FreeLibrary.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                               SizeofResource(module, found));
    for (const char* part : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                             "WindowsSettings\">PerMonitorV2</dpiAwareness>",
                             "level=\"asInvoker\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    FreeLibrary(module);

    // The version is read by the file's path, not through the module, so it does not matter that
    // the module is already freed.
    DWORD ignored = 0;
    std::string info(GetFileVersionInfoSizeW(program.c_str(), &ignored), '\0');
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, DWORD(info.size()), info.data()));
    wchar_t* text = nullptr;
    UINT length = 0;
    // VerQueryValueW copies nothing: text, and fixed below, point into info, which must stay alive
    // and unchanged while they are used.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), L"" PELORIX_TEST_VERSION);
    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The upper 16 bits hold the major number, the lower the minor: 2.5 is 0x00020005, and shifted
    // right by 16 it gives 2.
    EXPECT_EQ(fixed->dwFileVersionMS >> 16, unsigned(PELORIX_TEST_VERSION_MAJOR));
}

} // namespace
} // namespace windows_test
