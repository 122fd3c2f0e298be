/*
 * Puts keys into real files through an IniSectionIndex and compares the whole text byte by byte,
 * so a misplaced line or a changed line end shows. RealFile gives the index plain reads, writes
 * and truncation with 0 or EIO as the result, and the fixture's put rebuilds the index only when
 * told that the file changed behind it. Puts without that flag rely on the offsets the index kept
 * from its own earlier writes. Several tests end with a rebuild and a further put, which would
 * land elsewhere if the kept offsets and the file had drifted apart.
 */
#include "engine/ini_sections.h"

#include "core/controller_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace ini_sections_test
{

// A real file, opened anew for every access with the standard library.
class RealFile : public IniFileAccess
{
public:
    explicit RealFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Puts the bytes at data[start] onward, so what the caller already holds before start
    // survives. A read that runs past the end of the file is an error, not a shorter result.
    int readAt(std::int64_t offset, std::int64_t length, std::string& data,
               std::size_t start) override
    {
        data.resize(start + std::size_t(length));
        std::ifstream in(m_path, std::ios::binary);
        in.seekg(offset);
        in.read(data.data() + start, length);
        // gcount is what really arrived: asking for 40 bytes of an 8-byte file gives EIO.
        return in.gcount() == length ? 0 : EIO;
    }
    int writeAt(std::int64_t offset, std::string_view data) override
    {
        // Opening for in and out together keeps the existing content; out alone would empty the
        // file. It also creates no file, so one has to exist before the first write.
        std::fstream out(m_path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(offset);
        out.write(data.data(), std::streamsize(data.size()));
        // Without the flush, a failed write could surface only in the destructor, after the result
        // was already chosen.
        out.flush();
        return out ? 0 : EIO;
    }
    int truncateAt(std::int64_t size) override
    {
        std::error_code error;
        // The overload with an error code reports failure through the return value instead of
        // throwing.
        std::filesystem::resize_file(m_path, std::uintmax_t(size), error);
        return error ? EIO : 0;
    }

    // Asks the file system each time, so put hands the index the length as it is after the
    // previous write.
    std::int64_t size() const { return std::int64_t(std::filesystem::file_size(m_path)); }
    std::string text() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void setText(const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the next access. Binary mode keeps CR LF and LF exactly as the test spells them.
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path m_path;
};

// Unless a test says otherwise, the Linux edition's rules.
class IniSections : public ::testing::Test
{
protected:
    // Writes key=value as the log's writer does: the index first built
    // when the file may have changed, then kept by the write itself.
    void put(const char* section, const char* key, const char* value, bool changed = false)
    {
        put(index, section, key, value, changed);
    }
    void put(IniSectionIndex& into, const char* section, const char* key, const char* value,
             bool changed)
    {
        if (changed) {
            // A failed ASSERT leaves only put, not the test that called it; the test goes on and
            // its text comparison still runs.
            ASSERT_EQ(into.rebuild(file, file.size()), 0);
        }
        ASSERT_EQ(into.write(file, file.size(), section, key, value), 0);
    }

    // Has to stand before file, whose initializer asks the tree for the path: members are built in
    // the order of their declaration.
    core_test::TemporaryTree tree;
    RealFile file{tree.file("log", "LogError.ini")};
    IniSectionIndex index{kLinuxLogRules};
};

TEST_F(IniSections, NewSectionsAtTheEndNewKeysAtTheEndOfTheirSectionOldKeysInPlace)
{
    // Makes an empty file for the first put, which runs without a rebuild: a newly built index has
    // to fit an empty file.
    file.setText("");
    struct Step {
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    };
    // Each expected text is the whole file after all steps so far. Adding c=3 to the first section
    // moves [Two] from offset 10 to 14, and the next writes there must use the new place. Emptying
    // the value of a later moves it back by one byte.
    const Step steps[] = {
        {"One", "a", "1", "[One]\na=1\n"},
        {"Two", "b", "2", "[One]\na=1\n[Two]\nb=2\n"},
        {"one", "c", "3", "[One]\na=1\nc=3\n[Two]\nb=2\n"},
        {"ONE", "a", "4", "[One]\na=4\nc=3\n[Two]\nb=2\n"},
        // Keys match exactly.
        {"One", "A", "5", "[One]\na=4\nc=3\nA=5\n[Two]\nb=2\n"},
        {"Two", "a", "6", "[One]\na=4\nc=3\nA=5\n[Two]\nb=2\na=6\n"},
        // A shorter value than before: the rest of the file moves up.
        {"One", "a", "", "[One]\na=\nc=3\nA=5\n[Two]\nb=2\na=6\n"},
        {"Two", "b", "longer value", "[One]\na=\nc=3\nA=5\n[Two]\nb=longer value\na=6\n"},
    };
    for (const Step& step : steps) {
        put(step.section, step.key, step.value);
        EXPECT_EQ(file.text(), step.expected) << step.section << " " << step.key;
    }
    // The index kept by the writes agrees with one built from the file.
    put("two", "a", "7", true);
    // A rebuilt index that missed the existing a in [Two] would add a second line instead of
    // turning 6 into 7.
    EXPECT_EQ(file.text(), "[One]\na=\nc=3\nA=5\n[Two]\nb=longer value\na=7\n");
}

TEST_F(IniSections, FilesWrittenByOthersKeepTheirLinesWhole)
{
    // Each case stands alone. In the first, the new key goes in at offset 9, right after z=0 and
    // before the blank line, and q=9 stays without a line break because nothing is added behind
    // it. An old key's line is replaced whole: "z = 0" with CR LF becomes "z=v" with LF under the
    // Linux rules.
    const struct {
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    } cases[] = {
        // Blank lines after a section's last key stay after the new key.
        {"[S]\n\nz=0\n\n[T]\nq=9", "S", "a", "[S]\n\nz=0\na=v\n\n[T]\nq=9"},
        // A last line without its line break gets one first.
        {"[T]\nq=9", "New", "k", "[T]\nq=9\n[New]\nk=v\n"},
        {"[S]\nz=0", "S", "b", "[S]\nz=0\nb=v\n"},
        {"[S]", "S", "b", "[S]\nb=v\n"},
        {"  [s] \r\nz = 0\r\n", "S", "z", "  [s] \r\nz=v\n"},
        // A header has to start its line; blanks before it are allowed.
        {"x=[S]\n", "S", "k", "x=[S]\n[S]\nk=v\n"},
        {"[A]\n\t[S]\n", "s", "k", "[A]\n\t[S]\nk=v\n"},
        // The first of two sections of one name gets the key.
        {"[S]\na=1\n[S]\nb=2\n", "S", "c", "[S]\na=1\nc=v\n[S]\nb=2\n"},
    };
    for (const auto& c : cases) {
        file.setText(c.before);
        // The index still describes the previous case's file, so it has to be rebuilt here.
        put(c.section, c.key, "v", true);
        EXPECT_EQ(file.text(), c.after) << c.before;
    }
}

TEST_F(IniSections, EachEditionsLineEndsAndLetterCase)
{
    struct Put {
        const char* section;
        const char* key;
    };
    // Under the Windows rules a new line takes the file's first line end, and CR LF where the file
    // has none yet, so "[S]" alone gets CR LF while "[A]\n[S]" gets LF. The two-byte letters are
    // one non-ASCII letter in upper and lower case: the Windows rules match them, the Linux rules
    // start a new section.
    const struct {
        const char* name;
        IniRules rules;
        const char* before; // "": a new file (opening a missing log makes it empty)
        std::vector<Put> puts;
        const char* after;
    } cases[] = {
        {"Windows: a new file",
         kWindowsLogRules,
         "",
         {{"WHERE - 17.12.2024 09:05", "C:\\out\\a.dxf"}, {"BACKUP - 17.12.2024 09:05", "b"}},
         "[WHERE - 17.12.2024 09:05]\r\nC:\\out\\a.dxf=v\r\n"
         "[BACKUP - 17.12.2024 09:05]\r\nb=v\r\n"},
        {"Windows: a CR LF file gets a section",
         kWindowsLogRules,
         "[S]\r\na=1\r\n[T]\r\nb=2\r\n",
         {{"New", "k"}, {"New", "l"}},
         "[S]\r\na=1\r\n[T]\r\nb=2\r\n[New]\r\nk=v\r\nl=v\r\n"},
        {"Windows: a CR LF file gets a key",
         kWindowsLogRules,
         "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n",
         {{"S", "k"}, {"T", "l"}},
         "[S]\r\na=1\r\nk=v\r\n\r\n[T]\r\nb=2\r\nl=v\r\n"},
        {"Windows: a CR LF file gets a value",
         kWindowsLogRules,
         "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n",
         {{"S", "a"}, {"T", "c"}},
         "[S]\r\na=v\r\nb=2\r\n[T]\r\nc=v\r\n"},
        {"Windows: an LF file keeps LF",
         kWindowsLogRules,
         "[S]\na=1\nb=2\n",
         {{"S", "a"}, {"S", "k"}, {"New", "k"}},
         "[S]\na=v\nb=2\nk=v\n[New]\nk=v\n"},
        {"Windows: the first line end decides",
         kWindowsLogRules,
         "[S]\na=1\r\n[T]\r\n",
         {{"T", "k"}},
         "[S]\na=1\r\n[T]\r\nk=v\n"},
        {"Windows: a header that ends the file",
         kWindowsLogRules,
         "[S]",
         {{"S", "k"}, {"S", "l"}},
         "[S]\r\nk=v\r\nl=v\r\n"},
        {"Windows: a CR LF line that ends the file",
         kWindowsLogRules,
         "[T]\r\nq=9",
         {{"New", "k"}},
         "[T]\r\nq=9\r\n[New]\r\nk=v\r\n"},
        {"Windows: an LF header that ends the file",
         kWindowsLogRules,
         "[A]\n[S]",
         {{"S", "k"}},
         "[A]\n[S]\nk=v\n"},
        {"Windows: a key in another case keeps its place and spelling",
         kWindowsLogRules,
         "[S]\r\nC:\\Out\\A.dxf=1\r\nC:\\Out\\\xC4\x8C.dxf=2\r\nb=3\r\n",
         {{"S", "c:\\out\\a.DXF"}, {"S", "c:\\OUT\\\xC4\x8D.dxf"}},
         "[S]\r\nC:\\Out\\A.dxf=v\r\nC:\\Out\\\xC4\x8C.dxf=v\r\nb=3\r\n"},
        {"Windows: a section in another case",
         kWindowsLogRules,
         "[where - 17.12.2024 09:05]\r\na=1\r\n[\xC4\x8C]\r\n",
         {{"WHERE - 17.12.2024 09:05", "b"}, {"\xC4\x8D", "k"}},
         "[where - 17.12.2024 09:05]\r\na=1\r\nb=v\r\n[\xC4\x8C]\r\nk=v\r\n"},
        {"Linux: LF in a CR LF file, keys exactly, ASCII case of sections",
         kLinuxLogRules,
         "[s]\r\nA=1\r\n[\xC4\x8C]\r\n",
         {{"S", "a"}, {"S", "A"}, {"\xC4\x8D", "k"}},
         "[s]\r\nA=v\na=v\n[\xC4\x8C]\r\n[\xC4\x8D]\nk=v\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.setText(c.before);
        IniSectionIndex sections(c.rules);
        // Only the first put of a case rebuilds; the others must find their place from what the
        // earlier writes left in the index.
        bool changed = true;
        for (const Put& step : c.puts) {
            put(sections, step.section, step.key, "v", changed);
            changed = false;
        }
        EXPECT_EQ(file.text(), c.after);
        // The index kept by the writes agrees with one built from the file.
        const std::string written = file.text();
        // Writes the value the key already has, so the text may not change; an index that failed
        // to find the key would add it again.
        put(sections, c.puts.front().section, c.puts.front().key, "v", true);
        EXPECT_EQ(file.text(), written);
    }
}

// The text is 7 bytes long, so the added line break puts [New] at offset 8. The put into [T] at
// the end has to go in there too; at 7 it would split q=9 from its line break.
TEST_F(IniSections, TheLineBreakAddedAtTheEndIsRememberedForLaterWrites)
{
    file.setText("[T]\nq=9");
    put("New", "k", "v", true);
    put("New", "l", "v");
    put("Next", "m", "v");
    put("T", "r", "v");
    EXPECT_EQ(file.text(), "[T]\nq=9\nr=v\n[New]\nk=v\nl=v\n[Next]\nm=v\n");
}

TEST_F(IniSections, ALogOfManySectionsIsIndexedAcrossItsReadChunks)
{
    // Headers on both sides of the 1 MiB chunk boundary and one across it.
    std::ostringstream text;
    int sections = 0;
    // Running 4096 bytes past 1 MiB leaves whole sections in the second chunk, among them the last
    // one, which is written to below.
    while (text.tellp() < (1 << 20) + 4096)
        text << "[Run " << sections++ << "]\n/out/" << std::string(40, 'x') << ".dxf=failed\n";
    file.setText(text.str());
    // Goes in near the start and moves everything behind it by 4 bytes, so the next put finds the
    // last section only if offsets from both chunks were shifted. The lower case also checks the
    // header match.
    put("run 0", "k", "v", true);
    const std::string last = "Run " + std::to_string(sections - 1);
    put(last.c_str(), "k", "v");
    put("Fresh", "k", "v");
    const std::string result = file.text();
    // Including the next header proves that the key stands at the end of its own section.
    EXPECT_NE(result.find("[Run 0]\n/out/" + std::string(40, 'x') + ".dxf=failed\nk=v\n[Run 1]"),
              std::string::npos);
    EXPECT_TRUE(result.ends_with("[" + last + "]\n/out/" + std::string(40, 'x') +
                                 ".dxf=failed\nk=v\n[Fresh]\nk=v\n"));
    // Two lines "k=v" of 4 bytes each, and 12 for "[Fresh]" with its line break and its key.
    EXPECT_EQ(result.size(), text.str().size() + 2 * 4 + 12) << "nothing else was added";
}

TEST_F(IniSections, AFileThatShrankUnderTheIndexIsAnError)
{
    file.setText("[S]\na=1\n");
    // Built with the true size of 8 bytes, so that the error can come only from the write.
    ASSERT_EQ(index.rebuild(file, file.size()), 0);
    // The caller's size says 40 bytes; the file holds fewer.
    EXPECT_EQ(index.write(file, 40, "S", "b", "v"), EIO);
}

} // namespace ini_sections_test
