// Names between the system's form and the engine's UTF-8 texts, and the
// separator the run joins them with, on the edition the tests run on.

#include "engine/name_escaping.h"
#include "engine/name_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using Path = std::filesystem::path;

#ifdef _WIN32

TEST(NameText, EveryNameComesBackAsTheSameName)
{
    const struct {
        std::wstring native;
        std::string text;
    } cases[] = {
        {L"plain.dxf", "plain.dxf"},
        {L"v\u00fdkres \u0159ez.dxf", "v\xc3\xbdkres \xc5\x99"
                                      "ez.dxf"},
        {L"\U0001F4C1.dxf", "\xf0\x9f\x93\x81.dxf"},
        // Surrogates without their partner, as the file system allows.
        {std::wstring(1, wchar_t(0xD800)) + L".dxf", "\xed\xa0\x80.dxf"},
        {L"a" + std::wstring(1, wchar_t(0xDFFF)), "a\xed\xbf\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textOfPath(Path(c.native)), c.text);
        EXPECT_EQ(pathOfText(c.text).native(), c.native);
    }
    // A text that is no UTF-8 (never made from a name) reads U+FFFD.
    EXPECT_EQ(pathOfText("a\xff"
                         "b")
                  .native(),
              L"a\uFFFDb");
}

TEST(NameText, TheRunJoinsWithTheSystemsSeparatorAndTheLogSpellsIt)
{
    EXPECT_EQ(textOfPath(joinedPath(pathOfText("in"), pathOfText("a.dxf"))), "in\\a.dxf");
    // No name holds a backslash: the log spells the path as it is.
    EXPECT_EQ(escapedLogText("C:\\in\\a.dxf", LogTextPart::Key), "C:\\in\\a.dxf");
}

#else

TEST(NameText, EveryNameComesBackAsTheSameName)
{
    // Bytes stay bytes, valid UTF-8 or not.
    for (const std::string name : {"plain.dxf", "odd\xff\xfe.dxf", "\xed\xa0\x80"}) {
        EXPECT_EQ(textOfPath(Path(name)), name);
        EXPECT_EQ(pathOfText(name).native(), name);
    }
}

TEST(NameText, TheRunJoinsWithTheSystemsSeparatorAndTheLogSpellsIt)
{
    EXPECT_EQ(textOfPath(joinedPath(pathOfText("in"), pathOfText("a.dxf"))), "in/a.dxf");
    // A name may hold a backslash: doubled, so that it is no escape.
    EXPECT_EQ(escapedLogText("in/a\\x41.dxf", LogTextPart::Key), "in/a\\\\x41.dxf");
}

#endif

} // namespace
