// The error log: LogError.ini beside the program, or in the user's local
// application data when the program's folder is not writable, in the
// Linux edition's format with Windows' line ends and letter case.

#include "windows_test_files.h"

#include "engine/system_error.h"
#include "platform/windows/app_paths.h"
#include "platform/windows/ini_log_writer.h"
#include "platform/windows/windows_error_log_file.h"

#include <gtest/gtest.h>

namespace windows_test
{
namespace
{

class ErrorLog : public ::testing::Test
{
protected:
    std::string text() const { return readFile(log).value_or("<missing>"); }
    DWORD put(const char* section, const char* key, const char* value = "v")
    {
        return writer.write(platform::extendedPath(log), section, key, value);
    }

    TestFolder folder;
    std::filesystem::path log = folder.path() / L"state" / L"Pelorix" / L"LogError.ini";
    platform::IniLogWriter writer;
};

TEST_F(ErrorLog, MakesItsFileAndFoldersWithWindowsLineEndsAndMatchesAnyLetterCase)
{
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    } steps[] = {
        {"One", "a", "1", "[One]\r\na=1\r\n"},
        {"Two", "b", "2", "[One]\r\na=1\r\n[Two]\r\nb=2\r\n"},
        // A new key goes to the end of its own section, not of the file.
        {"one", "c", "3", "[One]\r\na=1\r\nc=3\r\n[Two]\r\nb=2\r\n"},
        // A key already in the section, in any letter case, gets the new
        // value in place.
        {"ONE", "a", "4", "[One]\r\na=4\r\nc=3\r\n[Two]\r\nb=2\r\n"},
        {"One", "A", "5", "[One]\r\na=5\r\nc=3\r\n[Two]\r\nb=2\r\n"},
        {"Two", "b", "longer value", "[One]\r\na=5\r\nc=3\r\n[Two]\r\nb=longer value\r\n"},
        // No text can break the lines; the escaped key is found again.
        {"S", "C:\\out\\a\nb=c.dxf", "x\ny",
         "[One]\r\na=5\r\nc=3\r\n[Two]\r\nb=longer "
         "value\r\n[S]\r\nC:\\out\\a\\x0Ab\\x3Dc.dxf=x\\x0Ay\r\n"},
        {"S", "C:\\OUT\\a\nb=c.dxf", "z",
         "[One]\r\na=5\r\nc=3\r\n[Two]\r\nb=longer "
         "value\r\n[S]\r\nC:\\out\\a\\x0Ab\\x3Dc.dxf=z\r\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        EXPECT_EQ(put(step.section, step.key, step.value), 0u);
        EXPECT_EQ(text(), step.expected);
    }
}

TEST_F(ErrorLog, ChangesMadeByOthersBetweenWritesAreSeen)
{
    EXPECT_EQ(put("S", "a"), 0u);
    // A file whose lines end in LF keeps LF.
    writeFile(log, "[Other]\nx=1\n[S]\n\nz=0\n\n[T]\nq=9");
    EXPECT_EQ(put("S", "a"), 0u);
    EXPECT_EQ(text(), "[Other]\nx=1\n[S]\n\nz=0\na=v\n\n[T]\nq=9");
    // A file without a line break at its end gets one before a new line.
    EXPECT_EQ(put("New", "k"), 0u);
    EXPECT_EQ(text(), "[Other]\nx=1\n[S]\n\nz=0\na=v\n\n[T]\nq=9\n[New]\nk=v\n");
    writeFile(log, "[S]\nz=0");
    EXPECT_EQ(put("S", "b"), 0u);
    EXPECT_EQ(text(), "[S]\nz=0\nb=v\n");
    writeFile(log, "[s]\r\nz=0");
    EXPECT_EQ(put("S", "b"), 0u);
    EXPECT_EQ(text(), "[s]\r\nz=0\r\nb=v\r\n");
}

TEST_F(ErrorLog, AWriteThatCannotBeMadeTellsWhy)
{
    const std::filesystem::path file = folder.file(L"file", "a file");
    const struct {
        const char* name;
        std::filesystem::path path;
        DWORD error;
    } cases[] = {
        {"a folder", folder.path(), ERROR_ACCESS_DENIED},
        {"below a file", file / L"LogError.ini", ERROR_DIRECTORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writer.write(platform::extendedPath(c.path), "S", "k", "v"), c.error);
    }
    EXPECT_EQ(readFile(file), "a file");
}

TEST_F(ErrorLog, BesideTheProgramOrInTheUsersLocalApplicationData)
{
    const std::filesystem::path localData = folder.folder(L"local");
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", localData.c_str()));
    const std::wstring fallback = (localData / L"Pelorix" / L"LogError.ini").native();
    EXPECT_EQ(platform::userDataFolder(), (localData / L"Pelorix").native());
    const std::filesystem::path writable = folder.folder(L"program");
    const std::filesystem::path logIsAFolder = folder.folder(L"odd/LogError.ini").parent_path();
    const struct {
        const char* name;
        std::filesystem::path programFolder;
        std::wstring log;
    } cases[] = {
        {"a writable folder", writable, (writable / L"LogError.ini").native()},
        {"a folder whose LogError.ini is a folder", logIsAFolder, fallback},
        {"a folder that is not there", folder.path() / L"gone", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::errorLogPathFor(c.programFolder.native()), c.log);
    }
    EXPECT_EQ(namesIn(writable), std::vector<std::wstring>{}) << "the probe left nothing";
    // The engine's log file: beside this program, whose folder is writable.
    WindowsErrorLogFile logFile;
    EXPECT_EQ(logFile.defaultPath(),
              std::filesystem::path(platform::programFolder()) / L"LogError.ini");
    // The fallback's folder is made at the first line.
    EXPECT_FALSE(
        logFile.write(fallback, "WHERE - 17.12.2024 09:05", "C:\\out\\a.dxf", "wasn't copy")
            .failed());
    EXPECT_EQ(readFile(fallback), "[WHERE - 17.12.2024 09:05]\r\nC:\\out\\a.dxf=wasn't copy\r\n");
    SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
}

} // namespace
} // namespace windows_test
