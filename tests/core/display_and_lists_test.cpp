// Names in the window's texts, and the engine's lists in the settings.

#include "core/memory_settings_store.h"

#include "engine/copy_engine.h"
#include "engine/name_escaping.h"
#include "platform/linux/linux_copy_system.h"
#include "shell/list_persistence.h"
#include "window/display_path.h"

#include <gtest/gtest.h>

namespace core_test
{
namespace
{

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
        {"a\\b", "a\\b", "a\\\\b"},
        {"line\nbreak\x7F", "line\nbreak\x7F", "line\\x0Abreak\\x7F"},
        {"\xC0\xAF overlong", "\\xC0\\xAF overlong", "\\xC0\\xAF overlong"},
        {"\xED\xA0\x80 surrogate", "\\xED\\xA0\\x80 surrogate", "\\xED\\xA0\\x80 surrogate"},
        {"cut \xE2\x82", "cut \\xE2\\x82", "cut \\xE2\\x82"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& name : cases) {
        SCOPED_TRACE(name.name);
        EXPECT_EQ(displayPath(name.name), name.shown);
        EXPECT_EQ(displayedText(name.name), name.shown);
        EXPECT_EQ(loggedName(name.name), name.logged);
    }
}

TEST(StoredPath, KeepsTheBytesOfEveryName)
{
    const std::string odd = "/srv/caf\xE9/\xFF";
    EXPECT_EQ(storedText(storedPath(odd)), odd);
    EXPECT_EQ(storedPath(odd).native(), odd);
}

TEST(ListPersistence, SavedListsReadBackInTheirOrder)
{
    MemorySettingsStore settings;
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.addExtension("dxf");
    engine.addExtension("");
    engine.addExtension("PDF");
    engine.addDestination("/srv/a", "dxf");
    engine.addDestination(std::string("/srv/caf\xE9"), "PDF");
    saveExtensions(settings, engine);
    saveDestinations(settings, engine);
    EXPECT_EQ(settings.writeCount, 2) << "one write per list";
    EXPECT_EQ(settings.keys.at("ListCountExtension"), "3");
    EXPECT_EQ(settings.keys.at("ListExtension2"), "");
    EXPECT_EQ(settings.keys.at("ListDir2"), "/srv/caf\xE9");
    EXPECT_EQ(settings.keys.at("ListDirExtension2"), "PDF");

    CopyEngine loaded(system);
    loadExtensions(settings, loaded);
    loadDestinations(settings, loaded);
    ASSERT_EQ(loaded.extensionCount(), 2) << "the empty entry is dropped";
    EXPECT_EQ(loaded.extension(1), "dxf");
    EXPECT_EQ(loaded.extension(2), "PDF");
    ASSERT_EQ(loaded.destinationCount(), 2);
    EXPECT_EQ(loaded.destinationFolder(2).native(), "/srv/caf\xE9");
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
    LinuxCopySystem system;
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
