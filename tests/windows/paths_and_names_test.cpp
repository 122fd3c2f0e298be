// Paths beyond MAX_PATH, shares, and names outside the ANSI code page: a
// run moves them all, through the extended path forms.

#include "core/copy_run_fixture.h"
#include "windows_test_files.h"

#include "platform/windows/extended_path.h"

namespace windows_test
{
namespace
{

TEST(ExtendedPath, EveryPathInTheFormWithoutALengthLimit)
{
    const struct {
        std::wstring path;
        std::wstring extended;
    } cases[] = {
        {L"C:\\in\\a.dxf", L"\\\\?\\C:\\in\\a.dxf"},
        // The engine joins names with "/".
        {L"C:\\in/a.dxf", L"\\\\?\\C:\\in\\a.dxf"},
        {L"C:\\in\\\\.\\x\\..\\a.dxf", L"\\\\?\\C:\\in\\a.dxf"},
        {L"C:\\..\\a.dxf", L"\\\\?\\C:\\a.dxf"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"C:\\in\\", L"\\\\?\\C:\\in"},
        // Trailing dots and blanks are part of the name.
        {L"C:\\in\\name. ", L"\\\\?\\C:\\in\\name. "},
        {L"\\\\server\\share\\in\\a.dxf", L"\\\\?\\UNC\\server\\share\\in\\a.dxf"},
        {L"//server/share/in/../a.dxf", L"\\\\?\\UNC\\server\\share\\a.dxf"},
        {L"\\\\server\\share\\..\\..\\a.dxf", L"\\\\?\\UNC\\server\\share\\a.dxf"},
        {L"\\\\?\\C:\\in\\a.dxf", L"\\\\?\\C:\\in\\a.dxf"},
        {L"\\\\?\\UNC\\server\\share\\a.dxf", L"\\\\?\\UNC\\server\\share\\a.dxf"},
        {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::extendedPath(c.path), c.extended) << std::filesystem::path(c.path);
    // A relative path is made absolute.
    const std::wstring relative = platform::extendedPath(std::wstring(L"a.dxf"));
    EXPECT_TRUE(relative.starts_with(L"\\\\?\\")) << std::filesystem::path(relative);
    EXPECT_TRUE(relative.ends_with(L"\\a.dxf")) << std::filesystem::path(relative);
}

// Names of three scripts, one with a letter beyond the Basic Multilingual
// Plane; none of them fits a Western ANSI code page.
const std::vector<std::wstring> kNames = {
    L"P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD.dxf",
    L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.dxf", L"emoji \U0001F600.dxf"};

class PathsAndNames : public core_test::DxfCopyRunTest
{
protected:
    // Drops the names into the source folder, runs, and checks that each
    // is in the destination, whole, and gone from the source.
    void moveNames()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            writeFile(source / kNames[i], "data " + std::to_string(i));
        EXPECT_EQ(engine.runCopy(), 0) << engine.errorReport();
        std::vector<std::wstring> sorted = kNames;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(namesIn(out), sorted);
        for (std::size_t i = 0; i < kNames.size(); ++i)
            EXPECT_EQ(readFile(out / kNames[i]), "data " + std::to_string(i));
        EXPECT_TRUE(namesIn(source).empty());
    }
};

TEST_F(PathsAndNames, FoldersBeyondMaxPath)
{
    std::filesystem::path deep;
    for (int level = 0; level < 6; ++level)
        deep /= std::wstring(50, wchar_t(L'a' + level));
    configure(folder.folder(L"src" / deep), folder.folder(L"out" / deep));
    ASSERT_GT(platform::extendedPath(source).size(), 300u);
    moveNames();
}

TEST_F(PathsAndNames, NamesOutsideTheAnsiCodePageAreLoggedInUtf8)
{
    moveNames();
    // A destination that is not there: its failure names the file in the
    // log, as UTF-8.
    engine.addDestination(folder.path() / L"missing", "pdf");
    writeFile(source / L"k\u016F\u0148.pdf", "x");
    EXPECT_EQ(engine.runCopy(), 1);
    const std::string text = readFile(log).value_or("");
    EXPECT_NE(text.find("[WHERE - "), std::string::npos) << text;
    EXPECT_NE(text.find("k\xC5\xAF\xC5\x88.pdf=wasn't copy\r\n"), std::string::npos) << text;
}

TEST_F(PathsAndNames, Shares)
{
    // The share that tests/windows/wine-run.sh.in sets up.
    const std::filesystem::path share = L"\\\\pelorix-test\\share";
    if (!pathExists(share))
        GTEST_SKIP() << "no share \\\\pelorix-test\\share";
    const TestFolder onShare(share);
    configure(folder.folder(L"local"), onShare.folder(L"out"));
    moveNames();
    configure(onShare.folder(L"in"), folder.folder(L"back"));
    moveNames();
}

} // namespace
} // namespace windows_test
