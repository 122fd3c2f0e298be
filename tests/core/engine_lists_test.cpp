// The engine's four lists and its simple state, on either edition's copy
// system: positions, cursors, finding and emptying.

#include "core/edition_copy_system.h"

#include "engine/copy_engine.h"
#include "engine/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine_lists_test
{

using core_test::kMissingFolderError;

// A pattern as the engine joins it: the system's separator before the
// name's pattern (written "/" here).
std::string joined(std::string text)
{
    const std::size_t slash = text.rfind('/');
    const std::string folder = text.substr(0, slash);
    return textOfPath(joinedPath(pathOfText(folder), pathOfText(text.substr(slash + 1))));
}

TEST(EngineLists, NewEngineIsEmpty)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    EXPECT_EQ(engine.backupSwitch(), 0);
    EXPECT_EQ(textOfPath(engine.sourceFolder()), "");
    EXPECT_EQ(textOfPath(engine.backupFolder()), "");
    for (std::int32_t value : {engine.fileCount(), engine.destinationCount(),
                               engine.extensionCount(), engine.errorCount()})
        EXPECT_EQ(value, 0);
    // A position outside the list reads as an empty folder and an empty extension, so a pattern is
    // still put together from them instead of an empty text.
    EXPECT_EQ(textOfPath(engine.destinationPattern(1)), joined("/*."));
    EXPECT_EQ(engine.findDestination("", ""), 0);
    EXPECT_EQ(engine.findDestination("/out", "dxf"), 0);
    EXPECT_EQ(engine.findExtension(""), 0);
    EXPECT_EQ(engine.errorReport(), "");
}

TEST(EngineLists, SimpleStateIsStoredAsGiven)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.setSourceFolder("/srv/in/");
    engine.setBackupFolder("relative");
    // The value 7 shows that the switch is kept as a number and not reduced to 0 or 1; the folders
    // likewise keep their trailing slash and stay relative.
    engine.setBackupSwitch(7);
    EXPECT_EQ(textOfPath(engine.sourceFolder()), "/srv/in/");
    EXPECT_EQ(textOfPath(engine.backupFolder()), "relative");
    EXPECT_EQ(engine.backupSwitch(), 7);
}

TEST(EngineLists, AddingAcceptsDuplicatesAndFindsTheFirstIgnoringCase)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    // Adding returns the new entry's position, which is also the new count. The second, equal pair
    // gets its own position 2, yet a search for it gives the lowest, 1.
    EXPECT_EQ(engine.addDestination("/out", "dxf"), 1);
    EXPECT_EQ(engine.addDestination("/out", "dxf"), 2);
    EXPECT_EQ(engine.destinationCount(), 2);
    EXPECT_EQ(engine.findDestination("/OUT", "DXF"), 1);
    // An empty pair is an entry like the others: the search that gives 0 on a new engine gives 3
    // from here on.
    EXPECT_EQ(engine.addDestination("", ""), 3);
    EXPECT_EQ(engine.findDestination("", ""), 3);
}

TEST(EngineLists, FindingNeedsBothFieldsAndNoNormalising)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.addDestination("/out", "dxf");
    engine.addDestination("/other", "pdf");
    struct Case {
        const char* folder;
        const char* extension;
        std::int32_t position;
    };
    // "/out" with "pdf" gives 0 though both texts are in the list, because they belong to
    // different entries. Letter case is the one difference forgiven: a trailing slash, or a space
    // before or after, makes another text.
    const Case cases[] = {
        {"/out", "dxf", 1},   {"/Out", "Dxf", 1},  {"/out", "pdf", 0},  {"/other", "dxf", 0},
        {"/other", "PDF", 2}, {"/out/", "dxf", 0}, {" /out", "dxf", 0}, {"/out", "dxf ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.findDestination(c.folder, c.extension), c.position)
            << c.folder << " " << c.extension;
}

TEST(EngineLists, ExtensionsFindIgnoringCase)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    EXPECT_EQ(engine.addExtension("dxf"), 1);
    EXPECT_EQ(engine.addExtension("pdf"), 2);
    EXPECT_EQ(engine.findExtension("DXF"), 1);
    EXPECT_EQ(engine.findExtension("Pdf"), 2);
    EXPECT_EQ(engine.findExtension(".pdf"), 0);
    EXPECT_EQ(engine.findExtension("txt"), 0);
}

TEST(EngineLists, ExtensionsCompareNonAsciiLettersIgnoringCase)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    // The second letter is outside ASCII, so folding only A to Z would leave the two spellings
    // different and give 0.
    engine.addExtension("výkres");
    EXPECT_EQ(engine.findExtension("VÝKRES"), 1);
}

TEST(EngineLists, RemovingAtBadPositionsChangesNothing)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.addDestination("/a", "x");
    engine.addDestination("/b", "y");
    engine.addDestination("/c", "z");
    // Removing returns the count that is left, so an unchanged 3 tells that nothing went. With
    // three entries, 4 is the first position past the end.
    for (std::int32_t bad : {0, -5, 4})
        EXPECT_EQ(engine.removeDestination(bad), 3) << bad;
    // Removing closes the gap: "/b" moves from position 2 to 1 and "/c" from 3 to 2, so positions
    // noted before a removal no longer hold. Position 3 is then past the end and reads as empty.
    EXPECT_EQ(engine.removeDestination(1), 2);
    EXPECT_EQ(textOfPath(engine.destinationFolder(1)), "/b");
    EXPECT_EQ(textOfPath(engine.destinationFolder(2)), "/c");
    EXPECT_EQ(textOfPath(engine.destinationFolder(3)), "");

    engine.addExtension("dxf");
    engine.addExtension("pdf");
    for (std::int32_t bad : {0, -1, 3})
        EXPECT_EQ(engine.removeExtension(bad), 2) << bad;
    EXPECT_EQ(engine.removeExtension(2), 1);
    EXPECT_EQ(engine.extension(1), "dxf");
}

TEST(EngineLists, PerPositionReadsFollowTheRules)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.addDestination("/out", "dxf");
    struct Case {
        std::int32_t position;
        const char* dir;
        const char* full;
    };
    const Case cases[] = {
        {1, "/out", "/out/*.dxf"}, {2, "", "/*."}, {-1, "", "/*."}, {-7, "", "/*."}, {0, "", "/*."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOfPath(engine.destinationFolder(c.position)), c.dir) << c.position;
        EXPECT_EQ(textOfPath(engine.destinationPattern(c.position)), joined(c.full)) << c.position;
    }
    EXPECT_EQ(engine.fileToDelete(-1), false);
    EXPECT_EQ(engine.fileFailureMark(-1), 0);
    EXPECT_EQ(textOfPath(engine.fileFolder(1)), "");
}

TEST(EngineLists, EmptyingLeavesNothingToFind)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    engine.clearDestinations();
    EXPECT_EQ(engine.destinationCount(), 0);
    for (const char* folder : {"/d0", "/d1", "/d2"})
        engine.addDestination(folder, "x");
    engine.clearDestinations();
    EXPECT_EQ(engine.destinationCount(), 0);
    EXPECT_EQ(textOfPath(engine.destinationFolder(1)), "");

    engine.addExtension("a");
    engine.addExtension("b");
    engine.clearExtensions();
    EXPECT_EQ(engine.extensionCount(), 0);
    EXPECT_EQ(engine.findExtension("a"), 0);
}

TEST(EngineLists, ErrorTextsComeFromTheSystem)
{
    EditionCopySystem system;
    CopyEngine engine(system);
    // The text brings exactly one line end of its own, at its end. The error entries rely on it:
    // they append their "- W - " or "- B - " part directly, which so starts on a new line.
    const std::string missing = engine.errorText(kMissingFolderError);
    EXPECT_FALSE(missing.empty());
    EXPECT_TRUE(missing.ends_with('\n'));
    EXPECT_EQ(std::count(missing.begin(), missing.end(), '\n'), 1);
    // A code without a message gives a wholly empty text, without even the line end.
    EXPECT_EQ(engine.errorText(99999), "");
    EXPECT_EQ(engine.errorText(-3), "");
}

} // namespace engine_lists_test
