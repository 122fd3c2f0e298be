// Names in the window's texts, and the engine's lists in the settings.

#include "core/edition_copy_system.h"
#include "core/memory_settings_store.h"

#include "engine/copy_engine.h"
#include "engine/name_characters.h"
#include "engine/name_escaping.h"
#include "engine/name_text.h"
#include "shell/list_persistence.h"
#include "window/display_path.h"

#include <gtest/gtest.h>

namespace core_test
{
namespace
{

// Whether a name of these bytes can be the system's: any on Linux, where
// names are bytes; on Windows, where they are UTF-16, only valid UTF-8.
bool systemCanName(std::string_view name)
{
#ifdef _WIN32
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = utf8SequenceLength(name, at);
        if (length == 0)
            return false;
        at += length;
    }
#else
    (void)name;
#endif
    return true;
}

TEST(DisplayPath, OddBytesAsEscapesAndTheLoggedFormOnOneLine)
{
    const struct {
        std::string name;
        std::string shown;
        std::string logged;
    } cases[] = {
        {"/srv/in/a.dxf", "/srv/in/a.dxf", "/srv/in/a.dxf"},
        {"/srv/café", "/srv/café", "/srv/café"},
        {"/srv/caf\xE9.dxf", "/srv/caf\\xE9.dxf", "/srv/caf\\xE9.dxf"},
        // A backslash is doubled where a name may hold one, not where it is
        // the separator.
        {"a\\b", "a\\b", std::filesystem::path::preferred_separator == '\\' ? "a\\b" : "a\\\\b"},
        {"line\nbreak\x7F", "line\nbreak\x7F", "line\\x0Abreak\\x7F"},
        {"\xC0\xAF overlong", "\\xC0\\xAF overlong", "\\xC0\\xAF overlong"},
        {"\xED\xA0\x80 surrogate", "\\xED\\xA0\\x80 surrogate", "\\xED\\xA0\\x80 surrogate"},
        {"cut \xE2\x82", "cut \\xE2\\x82", "cut \\xE2\\x82"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& name : cases) {
        SCOPED_TRACE(name.name);
        if (!systemCanName(name.name))
            continue;
        EXPECT_EQ(displayPath(pathOfText(name.name)), name.shown);
        EXPECT_EQ(displayedText(name.name), name.shown);
        EXPECT_EQ(loggedName(pathOfText(name.name)), name.logged);
    }
}

#ifdef _WIN32
// Windows names are UTF-16, so every name has its UTF-8 text, and back.
TEST(StoredPath, KeepsEveryName)
{
    const std::string name = "C:\\srv\\caf\xC3\xA9\\\xF0\x9F\x98\x80";
    EXPECT_EQ(storedText(storedPath(name)), name);
    EXPECT_EQ(storedPath(name).native(), L"C:\\srv\\caf\u00E9\\\U0001F600");
}
#else
TEST(StoredPath, KeepsTheBytesOfEveryName)
{
    const std::string odd = "/srv/caf\xE9/\xFF";
    EXPECT_EQ(storedText(storedPath(odd)), odd);
    EXPECT_EQ(storedPath(odd).native(), odd);
}
#endif

// A folder whose name the system stores as it is: on Linux bytes that are
// no UTF-8, on Windows letters beyond ASCII.
#ifdef _WIN32
const std::string kOddFolder = "C:\\srv\\caf\xC3\xA9";
#else
const std::string kOddFolder = "/srv/caf\xE9";
#endif

TEST(ListPersistence, SavedListsReadBackInTheirOrder)
{
    MemorySettingsStore settings;
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.addExtension("dxf");
    engine.addExtension("");
    engine.addExtension("PDF");
    engine.addDestination("/srv/a", "dxf");
    engine.addDestination(storedPath(kOddFolder), "PDF");
    saveExtensions(settings, engine);
    saveDestinations(settings, engine);
    EXPECT_EQ(settings.writeCount, 2) << "one write per list";
    EXPECT_EQ(settings.keys.at("ListCountExtension"), "3");
    EXPECT_EQ(settings.keys.at("ListExtension2"), "");
    EXPECT_EQ(settings.keys.at("ListDir2"), kOddFolder);
    EXPECT_EQ(settings.keys.at("ListDirExtension2"), "PDF");

    CopyEngine loaded(system);
    loadExtensions(settings, loaded);
    loadDestinations(settings, loaded);
    ASSERT_EQ(loaded.extensionCount(), 2) << "the empty entry is dropped";
    EXPECT_EQ(loaded.extension(1), "dxf");
    EXPECT_EQ(loaded.extension(2), "PDF");
    ASSERT_EQ(loaded.destinationCount(), 2);
    EXPECT_EQ(loaded.destinationFolder(2), storedPath(kOddFolder));
}

TEST(ListPersistence, LoadingSkipsGapsEmptiesAndEntriesBeyondTheCount)
{
    MemorySettingsStore settings;
    settings.keys = {
        {"ListCountExtension", "3"},  {"ListExtension3", "c"},    {"ListExtension1", "a"},
        {"ListExtension4", "beyond"}, {"ListCountDir", "3"},      {"ListDir1", "/x"},
        {"ListDirExtension1", ""},    {"ListDir2", ""},           {"ListDirExtension2", "b"},
        {"ListDir3", "/z"},           {"ListDirExtension3", "c"},
    };
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.addExtension("old");
    engine.addDestination("/old", "old");
    loadExtensions(settings, engine);
    loadDestinations(settings, engine);
    ASSERT_EQ(engine.extensionCount(), 2);
    EXPECT_EQ(engine.extension(1), "a");
    EXPECT_EQ(engine.extension(2), "c");
    ASSERT_EQ(engine.destinationCount(), 1);
    EXPECT_EQ(engine.destinationFolder(1), "/z");
    EXPECT_EQ(engine.destinationExtension(1), "c");
}

} // namespace
} // namespace core_test
