/*
 * Checks the lists and plain settings that a CopyEngine holds between runs; no copy is started
 * here. Entries are addressed from 1, adding returns the position of the new entry, removing
 * returns the count that is left, and a find returns 0 when nothing matches. Position 0 can be
 * read and written too, but it is a value beside the list that is never counted. Each test builds
 * its own engine, so the tests share no state and can run in any order.
 */
#include "engine/copy_engine.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

TEST(EngineLists, NewEngineIsEmpty)
{
    CopyEngine engine;
    EXPECT_EQ(engine.isRunning(), false);
    EXPECT_EQ(engine.backupSwitch(), 0);
    EXPECT_EQ(engine.sourceFolder(), QString());
    EXPECT_EQ(engine.backupFolder(), QString());
    for (qint32 value : {engine.fileCursor(), engine.fileCount(), engine.destinationCursor(),
                         engine.destinationCount(), engine.extensionCursor(),
                         engine.extensionCount(), engine.errorCursor(), engine.errorCount()})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(engine.destinationPattern(1), QStringLiteral("/*."));
    // Empty texts are searched for like others; in an empty list the answer is 0, not found.
    EXPECT_EQ(engine.findDestination(QString(), QString()), 0);
    EXPECT_EQ(engine.findDestination(QStringLiteral("/out"), QStringLiteral("dxf")), 0);
    EXPECT_EQ(engine.findExtension(QString()), 0);
    EXPECT_EQ(engine.errorReport(), QString());
}

TEST(EngineLists, SimpleStateIsStoredAsGiven)
{
    CopyEngine engine;
    // The trailing slash here, the relative folder and the switch value 7 all have to come back
    // unchanged: the setters neither tidy paths nor reduce the switch to 0 or 1.
    engine.setSourceFolder(QStringLiteral("/srv/in/"));
    engine.setBackupFolder(QStringLiteral("relative"));
    engine.setBackupSwitch(7);
    EXPECT_EQ(engine.sourceFolder(), QStringLiteral("/srv/in/"));
    EXPECT_EQ(engine.backupFolder(), QStringLiteral("relative"));
    EXPECT_EQ(engine.backupSwitch(), 7);
}

TEST(EngineLists, AddingAcceptsDuplicatesAndFindsTheFirstIgnoringCase)
{
    CopyEngine engine;
    EXPECT_EQ(engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf")), 1);
    EXPECT_EQ(engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf")), 2);
    EXPECT_EQ(engine.destinationCount(), 2);
    // Both entries match when case is ignored, and the lower position wins.
    EXPECT_EQ(engine.findDestination(QStringLiteral("/OUT"), QStringLiteral("DXF")), 1);
    // An entry with an empty folder and extension is accepted as well, and a search for two empty
    // texts then finds it at 3.
    EXPECT_EQ(engine.addDestination(QString(), QString()), 3);
    EXPECT_EQ(engine.findDestination(QString(), QString()), 3);
}

TEST(EngineLists, FindingNeedsBothFieldsAndNoNormalising)
{
    CopyEngine engine;
    engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf"));
    engine.addDestination(QStringLiteral("/other"), QStringLiteral("pdf"));
    struct Case {
        const char* folder;
        const char* extension;
        qint32 position;
    };
    // Folder and extension must match within the same entry: "/out" with "pdf" gives 0 although
    // each occurs in the list. A trailing slash or a space at either end makes a text different.
    const Case cases[] = {
        {"/out", "dxf", 1},   {"/Out", "Dxf", 1},  {"/out", "pdf", 0},  {"/other", "dxf", 0},
        {"/other", "PDF", 2}, {"/out/", "dxf", 0}, {" /out", "dxf", 0}, {"/out", "dxf ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            engine.findDestination(QString::fromUtf8(c.folder), QString::fromUtf8(c.extension)),
            c.position)
            << c.folder << " " << c.extension;
}

TEST(EngineLists, ExtensionsFindIgnoringCase)
{
    CopyEngine engine;
    EXPECT_EQ(engine.addExtension(QStringLiteral("dxf")), 1);
    EXPECT_EQ(engine.addExtension(QStringLiteral("pdf")), 2);
    EXPECT_EQ(engine.findExtension(QStringLiteral("DXF")), 1);
    EXPECT_EQ(engine.findExtension(QStringLiteral("Pdf")), 2);
    // Extensions are held without a dot, and a search text that has one is not stripped of it.
    EXPECT_EQ(engine.findExtension(QStringLiteral(".pdf")), 0);
    EXPECT_EQ(engine.findExtension(QStringLiteral("txt")), 0);
}

TEST(EngineLists, ExtensionsCompareNonAsciiLettersIgnoringCase)
{
    CopyEngine engine;
    // The accented letter needs Unicode case folding; folding only A to Z would miss it.
    engine.addExtension(QStringLiteral("výkres"));
    EXPECT_EQ(engine.findExtension(QStringLiteral("VÝKRES")), 1);
}

TEST(EngineLists, RemovingAtBadPositionsChangesNothing)
{
    CopyEngine engine;
    engine.addDestination(QStringLiteral("/a"), QStringLiteral("x"));
    engine.addDestination(QStringLiteral("/b"), QStringLiteral("y"));
    engine.addDestination(QStringLiteral("/c"), QStringLiteral("z"));
    // With three entries, 4 is the first position past the end. The unchanged count 3 comes back,
    // so the return value alone tells a caller that nothing was removed.
    for (qint32 bad : {0, -5, 4})
        EXPECT_EQ(engine.removeDestination(bad), 3) << bad;
    // Later entries move down by one: "/b" goes from 2 to 1 and "/c" from 3 to 2. A position
    // remembered from before the removal then names another entry.
    EXPECT_EQ(engine.removeDestination(1), 2);
    EXPECT_EQ(engine.destinationFolder(1), QStringLiteral("/b"));
    EXPECT_EQ(engine.destinationFolder(2), QStringLiteral("/c"));
    EXPECT_EQ(engine.destinationFolder(3), QString());

    engine.addExtension(QStringLiteral("dxf"));
    engine.addExtension(QStringLiteral("pdf"));
    for (qint32 bad : {0, -1, 3})
        EXPECT_EQ(engine.removeExtension(bad), 2) << bad;
    EXPECT_EQ(engine.removeExtension(2), 1);
    EXPECT_EQ(engine.extension(1), QStringLiteral("dxf"));
}

TEST(EngineLists, PerPositionReadsFollowTheRules)
{
    CopyEngine engine;
    engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf"));
    struct Case {
        qint32 position;
        const char* dir;
        const char* full;
    };
    const Case cases[] = {
        {1, "/out", "/out/*.dxf"}, {2, "", "/*."}, {-1, "", "/*."}, {-7, "", "/*."}, {0, "", "/*."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.destinationFolder(c.position), QString::fromUtf8(c.dir)) << c.position;
        EXPECT_EQ(engine.destinationPattern(c.position), QString::fromUtf8(c.full)) << c.position;
    }
    // The file list is empty here, so flags read as false, marks as 0 and texts as empty.
    EXPECT_EQ(engine.fileToDelete(-1), false);
    EXPECT_EQ(engine.fileFailureMark(-1), 0);
    EXPECT_EQ(engine.fileFolder(1), QString());
}

TEST(EngineLists, PositionZeroIsALooseValueOfItsOwn)
{
    CopyEngine engine;
    engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf"));
    // Writing to position 0 adds no entry: the count stays 1 and entry 1 keeps "/out", while reads
    // at 0 return what was written.
    engine.setDestinationFolder(0, QStringLiteral("/loose"));
    engine.setDestinationExtension(0, QStringLiteral("lx"));
    EXPECT_EQ(engine.destinationFolder(0), QStringLiteral("/loose"));
    EXPECT_EQ(engine.destinationPattern(0), QStringLiteral("/loose/*.lx"));
    EXPECT_EQ(engine.destinationCount(), 1);
    EXPECT_EQ(engine.destinationFolder(1), QStringLiteral("/out"));

    // Every per-position property of every list has its own loose value.
    engine.setFileFolder(0, QStringLiteral("a"));
    engine.setFileName(0, QStringLiteral("s"));
    engine.setFileExtension(0, QStringLiteral("p"));
    engine.setFileToDelete(0, true);
    engine.setFileFailureMark(0, 5);
    engine.setExtension(0, QStringLiteral("e"));
    engine.setErrorEntry(0, QStringLiteral("c"));
    EXPECT_EQ(engine.fileFolder(0), QStringLiteral("a"));
    EXPECT_EQ(engine.fileName(0), QStringLiteral("s"));
    EXPECT_EQ(engine.fileExtension(0), QStringLiteral("p"));
    EXPECT_EQ(engine.fileToDelete(0), true);
    EXPECT_EQ(engine.fileFailureMark(0), 5);
    EXPECT_EQ(engine.extension(0), QStringLiteral("e"));
    EXPECT_EQ(engine.errorEntry(0), QStringLiteral("c"));
    EXPECT_EQ(engine.fileCount(), 0);
    EXPECT_EQ(engine.extensionCount(), 0);
    EXPECT_EQ(engine.errorCount(), 0);
}

TEST(EngineLists, WritesOutsideTheCountAreIgnored)
{
    CopyEngine engine;
    engine.addDestination(QStringLiteral("/out"), QStringLiteral("dxf"));
    // With one entry, 2 is the position right after the end. Writing there must not make the list
    // grow; only addDestination does that.
    for (qint32 bad : {2, -3, -1}) {
        engine.setDestinationFolder(bad, QStringLiteral("/x"));
        engine.setDestinationExtension(bad, QStringLiteral("x"));
    }
    EXPECT_EQ(engine.destinationCount(), 1);
    EXPECT_EQ(engine.destinationFolder(1), QStringLiteral("/out"));
    // The loose value is still empty, so the ignored writes did not land at position 0 instead.
    EXPECT_EQ(engine.destinationFolder(0), QString());
    engine.setDestinationFolder(1, QStringLiteral("/new"));
    EXPECT_EQ(engine.destinationPattern(1), QStringLiteral("/new/*.dxf"));
}

TEST(EngineLists, EmptyingRunsTheCursorDownAndLeavesItAtZero)
{
    CopyEngine engine;
    // Emptying a list that has no entries must leave the cursor at 0 and not take it below.
    engine.clearDestinations();
    EXPECT_EQ(engine.destinationCursor(), 0);
    for (int i = 0; i < 3; ++i)
        engine.addDestination(QStringLiteral("/d%1").arg(i), QStringLiteral("x"));
    engine.clearDestinations();
    EXPECT_EQ(engine.destinationCursor(), 0);
    EXPECT_EQ(engine.destinationCount(), 0);
    EXPECT_EQ(engine.destinationFolder(1), QString());

    engine.addExtension(QStringLiteral("a"));
    engine.addExtension(QStringLiteral("b"));
    engine.clearExtensions();
    EXPECT_EQ(engine.extensionCount(), 0);
    EXPECT_EQ(engine.extensionCursor(), 0);
    // An emptied list no longer finds its former entries.
    EXPECT_EQ(engine.findExtension(QStringLiteral("a")), 0);

    // Emptying a list that is already empty changes nothing.
    engine.clearFiles();
    engine.clearErrors();
    EXPECT_EQ(engine.fileCursor(), 0);
    EXPECT_EQ(engine.errorCursor(), 0);
}

TEST(EngineLists, ErrorTextsComeFromTheSystem)
{
    CopyEngine engine;
    const QString missing = engine.errorText(ENOENT);
    EXPECT_FALSE(missing.isEmpty());
    EXPECT_TRUE(missing.endsWith(QLatin1Char('\n')));
    // The text carries exactly one line break, at its end. Expected reports elsewhere in these
    // tests put "- W - " or "- L - " directly behind it, so that part starts a new line.
    EXPECT_EQ(missing.count(QLatin1Char('\n')), 1);
    // Numbers the system does not know give an empty text, not a filler such as the "Unknown error
    // 99999" that strerror of glibc would return.
    EXPECT_EQ(engine.errorText(99999), QString());
    EXPECT_EQ(engine.errorText(-3), QString());
}

} // namespace
