// The smaller parts of the copy system: reading a folder's names, the
// temporary files killed copies leave, the system's error texts and the
// clock.

#include "core/copy_run_fixture.h"
#include "windows_test_files.h"

#include "engine/folder_names.h"
#include "platform/windows/file_times.h"
#include "platform/windows/temporary_names.h"
#include "platform/windows/windows_error.h"

namespace windows_test
{
namespace
{

using SystemParts = core_test::DxfCopyRunTest;

TEST_F(SystemParts, AFoldersNamesAsStoredAndWhyAFolderCannotBeRead)
{
    folder.file(L"src/a.dxf", "");
    folder.file(L"src/\u017Dlu\u0165ou\u010Dk\u00FD.DXF", "");
    folder.folder(L"src/sub");
    // One object serves all the reads: its count falls from 3 to 0 at the empty folder, so a read
    // replaces the earlier names and does not add to them.
    FolderNames names;
    EXPECT_FALSE(system.files().readNames(source, names).failed());
    EXPECT_EQ(names.matching(WildcardPattern("*.dxf")),
              (std::vector<std::filesystem::path>{L"a.dxf", L"\u017Dlu\u0165ou\u010Dk\u00FD.DXF"}));
    // The two files and the folder sub, which the pattern above left out.
    EXPECT_EQ(names.count(), 3u);
    EXPECT_FALSE(system.files().readNames(out, names).failed()) << "an empty folder";
    EXPECT_EQ(names.count(), 0u);
    const SystemError missing = system.files().readNames(folder.path() / L"gone", names);
    // A missing folder and a file in a folder's place both fail, but only the first counts as
    // naming nothing.
    EXPECT_TRUE(missing.failed() && missing.namesNothing());
    const SystemError notAFolder = system.files().readNames(source / L"a.dxf", names);
    EXPECT_TRUE(notAFolder.failed() && !notAFolder.namesNothing()) << notAFolder.code();
    EXPECT_TRUE(system.files().entryExists(source / L"sub"));
    EXPECT_FALSE(system.files().entryExists(source / L"gone"));
}

TEST_F(SystemParts, OnlyOldTemporaryFilesOfCopiesAreRemoved)
{
    const std::wstring stale = platform::copyTemporaryName(0x1234);
    // The largest 64-bit number, about 1.8e19, lies above 36^12, about 4.7e18, and so needs the
    // 13th digit.
    const std::wstring fresh = platform::copyTemporaryName(0xFFFFFFFFFFFFFFFF);
    EXPECT_EQ(fresh, L".pelorix-3w5e11264sgsf.tmp") << "13 digits in base 36, as on Linux";
    for (const std::wstring& name :
         {stale, fresh, std::wstring(L".pelorix-UPPER.tmp"), std::wstring(L"a.dxf")})
        writeFile(out / name, "x");
    // A folder with such a name must stay, as must the upper-case name and a.dxf above, although
    // they are as old as the stale file.
    folder.folder(L"out/.pelorix-dir.tmp");
    // "Now" is two hours after the files were made: only those that nothing
    // touched since an hour before that go.
    std::int64_t asked = 0;
    // The cutoff handed over below is this less one hour, so the stale file was written an hour
    // before it. The fresh one is moved two hours ahead, 72,000,000,000 ticks, and lies an hour
    // after it.
    const std::int64_t now = platform::msSinceEpoch(lastWriteTicks(out / stale)) + 2 * 3600 * 1000;
    setLastWriteTicks(out / fresh, lastWriteTicks(out / fresh) + 2LL * 3600 * 10000000);
    system.files().removeStaleTemporaries(out, [&] {
        ++asked;
        return now - 3600 * 1000;
    });
    EXPECT_EQ(asked, 1) << "the cutoff is asked once";
    EXPECT_EQ(namesIn(out),
              (std::vector<std::wstring>{L".pelorix-3w5e11264sgsf.tmp", L".pelorix-UPPER.tmp",
                                         L".pelorix-dir.tmp", L"a.dxf"}));
}

TEST(SystemTexts, TheSystemsMessagesOnOneLineAndThisProgramsOwnCodes)
{
    for (const DWORD code : {DWORD(ERROR_FILE_NOT_FOUND), DWORD(ERROR_ACCESS_DENIED),
                             DWORD(ERROR_SHARING_VIOLATION), DWORD(ERROR_DISK_FULL)}) {
        // Windows ends its message texts with a line break, which must be gone here along with any
        // blank before it.
        const std::string text = WindowsErrorTexts().message(int(code));
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), ' ') << text;
    }
    EXPECT_EQ(WindowsErrorTexts().message(int(OwnError::SameFile)), "");
    // This program's own codes travel in the same DWORD as the system's and are recognised again
    // after the conversion, though the system has no text for them.
    EXPECT_TRUE(platform::windowsError(DWORD(OwnError::SameFile)).is(OwnError::SameFile));
    EXPECT_TRUE(platform::windowsError(ERROR_PATH_NOT_FOUND).namesNothing());
    EXPECT_FALSE(platform::windowsError(ERROR_ACCESS_DENIED).namesNothing());
    EXPECT_FALSE(platform::windowsError(0).failed());
}

TEST(LocalClockTest, TheLocalTimeAndTheMillisecondsOfTheSameMoment)
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    const LocalTime now = WindowsLocalClock().now();
    EXPECT_EQ(now.year, local.wYear);
    EXPECT_EQ(now.month, local.wMonth);
    EXPECT_EQ(now.day, local.wDay);
    FILETIME utc;
    GetSystemTimeAsFileTime(&utc);
    // Read after now(), so the difference is the time passed since, with a minute allowed. In a
    // zone five hours behind UTC, milliseconds counted from the local time would be 18,000,000
    // off.
    EXPECT_LE(platform::msSinceEpoch(platform::ticksOf(utc)) - now.msSinceEpoch, 60000);
}

} // namespace
} // namespace windows_test
