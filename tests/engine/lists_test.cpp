#include "engine/clsqolm.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

TEST(EngineLists, NewEngineIsEmpty)
{
    clsqolm engine;
    EXPECT_EQ(engine.CRun(), kEngineFalse);
    EXPECT_EQ(engine.DBEnable(), 0);
    EXPECT_EQ(engine.DFrom(), QString());
    EXPECT_EQ(engine.DBackup(), QString());
    for (qint32 value :
         {engine.Pozice(), engine.Celkem(), engine.dWPosition(), engine.dWCount(),
          engine.fEPosition(), engine.fECount(), engine.eRPosition(), engine.eRCount()})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(engine.dWFullPath(1), QStringLiteral("/*."));
    EXPECT_EQ(engine.dWFindP(QString(), QString()), 0);
    EXPECT_EQ(engine.dWFindP(QStringLiteral("/out"), QStringLiteral("dxf")), 0);
    EXPECT_EQ(engine.fEFindP(QString()), 0);
    EXPECT_EQ(engine.eRFullList(), QString());
}

TEST(EngineLists, SimpleStateIsStoredAsGiven)
{
    clsqolm engine;
    engine.setDFrom(QStringLiteral("/srv/in/"));
    engine.setDBackup(QStringLiteral("relative"));
    engine.setDBEnable(7);
    EXPECT_EQ(engine.DFrom(), QStringLiteral("/srv/in/"));
    EXPECT_EQ(engine.DBackup(), QStringLiteral("relative"));
    EXPECT_EQ(engine.DBEnable(), 7);
}

TEST(EngineLists, AddingAcceptsDuplicatesAndFindsTheFirstIgnoringCase)
{
    clsqolm engine;
    EXPECT_EQ(engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf")), 1);
    EXPECT_EQ(engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf")), 2);
    EXPECT_EQ(engine.dWCount(), 2);
    EXPECT_EQ(engine.dWFindP(QStringLiteral("/OUT"), QStringLiteral("DXF")), 1);
    EXPECT_EQ(engine.dWAdd(QString(), QString()), 3);
    EXPECT_EQ(engine.dWFindP(QString(), QString()), 3);
}

TEST(EngineLists, FindingNeedsBothFieldsAndNoNormalising)
{
    clsqolm engine;
    engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf"));
    engine.dWAdd(QStringLiteral("/other"), QStringLiteral("pdf"));
    struct Case {
        const char* folder;
        const char* extension;
        qint32 position;
    };
    const Case cases[] = {
        {"/out", "dxf", 1},   {"/Out", "Dxf", 1},  {"/out", "pdf", 0},  {"/other", "dxf", 0},
        {"/other", "PDF", 2}, {"/out/", "dxf", 0}, {" /out", "dxf", 0}, {"/out", "dxf ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.dWFindP(QString::fromUtf8(c.folder), QString::fromUtf8(c.extension)),
                  c.position)
            << c.folder << " " << c.extension;
}

TEST(EngineLists, ExtensionsFindIgnoringCase)
{
    clsqolm engine;
    EXPECT_EQ(engine.fEAdd(QStringLiteral("dxf")), 1);
    EXPECT_EQ(engine.fEAdd(QStringLiteral("pdf")), 2);
    EXPECT_EQ(engine.fEFindP(QStringLiteral("DXF")), 1);
    EXPECT_EQ(engine.fEFindP(QStringLiteral("Pdf")), 2);
    EXPECT_EQ(engine.fEFindP(QStringLiteral(".pdf")), 0);
    EXPECT_EQ(engine.fEFindP(QStringLiteral("txt")), 0);
}

TEST(EngineLists, ExtensionsCompareNonAsciiLettersIgnoringCase)
{
    clsqolm engine;
    engine.fEAdd(QStringLiteral("výkres"));
    EXPECT_EQ(engine.fEFindP(QStringLiteral("VÝKRES")), 1);
}

TEST(EngineLists, RemovingAtBadPositionsChangesNothing)
{
    clsqolm engine;
    engine.dWAdd(QStringLiteral("/a"), QStringLiteral("x"));
    engine.dWAdd(QStringLiteral("/b"), QStringLiteral("y"));
    engine.dWAdd(QStringLiteral("/c"), QStringLiteral("z"));
    for (qint32 bad : {0, -5, 4})
        EXPECT_EQ(engine.dWRemove(bad), 3) << bad;
    EXPECT_EQ(engine.dWRemove(1), 2);
    EXPECT_EQ(engine.dWDir(1), QStringLiteral("/b"));
    EXPECT_EQ(engine.dWDir(2), QStringLiteral("/c"));
    EXPECT_EQ(engine.dWDir(3), QString());

    engine.fEAdd(QStringLiteral("dxf"));
    engine.fEAdd(QStringLiteral("pdf"));
    for (qint32 bad : {0, -1, 3})
        EXPECT_EQ(engine.fERemove(bad), 2) << bad;
    EXPECT_EQ(engine.fERemove(2), 1);
    EXPECT_EQ(engine.fEExtension(1), QStringLiteral("dxf"));
}

TEST(EngineLists, PerPositionReadsFollowTheRules)
{
    clsqolm engine;
    engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf"));
    struct Case {
        qint32 position;
        const char* dir;
        const char* full;
    };
    const Case cases[] = {
        {1, "/out", "/out/*.dxf"}, {2, "", "/*."}, {-1, "", "/*."}, {-7, "", "/*."}, {0, "", "/*."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.dWDir(c.position), QString::fromUtf8(c.dir)) << c.position;
        EXPECT_EQ(engine.dWFullPath(c.position), QString::fromUtf8(c.full)) << c.position;
    }
    EXPECT_EQ(engine.Delete(-1), kEngineFalse);
    EXPECT_EQ(engine.handle(-1), 0);
    EXPECT_EQ(engine.Adresar(1), QString());
}

TEST(EngineLists, PositionZeroIsALooseValueOfItsOwn)
{
    clsqolm engine;
    engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf"));
    engine.setDWDir(0, QStringLiteral("/loose"));
    engine.setDWExtension(0, QStringLiteral("lx"));
    EXPECT_EQ(engine.dWDir(0), QStringLiteral("/loose"));
    EXPECT_EQ(engine.dWFullPath(0), QStringLiteral("/loose/*.lx"));
    EXPECT_EQ(engine.dWCount(), 1);
    EXPECT_EQ(engine.dWDir(1), QStringLiteral("/out"));

    // Every per-position property of every list has its own loose value.
    engine.setAdresar(0, QStringLiteral("a"));
    engine.setSoubor(0, QStringLiteral("s"));
    engine.setPripona(0, QStringLiteral("p"));
    engine.setDelete(0, kEngineTrue);
    engine.setHandle(0, 5);
    engine.setFEExtension(0, QStringLiteral("e"));
    engine.setERCaption(0, QStringLiteral("c"));
    EXPECT_EQ(engine.Adresar(0), QStringLiteral("a"));
    EXPECT_EQ(engine.Soubor(0), QStringLiteral("s"));
    EXPECT_EQ(engine.Pripona(0), QStringLiteral("p"));
    EXPECT_EQ(engine.Delete(0), kEngineTrue);
    EXPECT_EQ(engine.handle(0), 5);
    EXPECT_EQ(engine.fEExtension(0), QStringLiteral("e"));
    EXPECT_EQ(engine.eRCaption(0), QStringLiteral("c"));
    EXPECT_EQ(engine.Celkem(), 0);
    EXPECT_EQ(engine.fECount(), 0);
    EXPECT_EQ(engine.eRCount(), 0);
}

TEST(EngineLists, WritesOutsideTheCountAreIgnored)
{
    clsqolm engine;
    engine.dWAdd(QStringLiteral("/out"), QStringLiteral("dxf"));
    for (qint32 bad : {2, -3, -1}) {
        engine.setDWDir(bad, QStringLiteral("/x"));
        engine.setDWExtension(bad, QStringLiteral("x"));
    }
    EXPECT_EQ(engine.dWCount(), 1);
    EXPECT_EQ(engine.dWDir(1), QStringLiteral("/out"));
    EXPECT_EQ(engine.dWDir(0), QString());
    engine.setDWDir(1, QStringLiteral("/new"));
    EXPECT_EQ(engine.dWFullPath(1), QStringLiteral("/new/*.dxf"));
}

TEST(EngineLists, EmptyingRunsTheCursorDownAndLeavesItAtZero)
{
    clsqolm engine;
    engine.dWClean();
    EXPECT_EQ(engine.dWPosition(), 0);
    for (int i = 0; i < 3; ++i)
        engine.dWAdd(QStringLiteral("/d%1").arg(i), QStringLiteral("x"));
    engine.dWClean();
    EXPECT_EQ(engine.dWPosition(), 0);
    EXPECT_EQ(engine.dWCount(), 0);
    EXPECT_EQ(engine.dWDir(1), QString());

    engine.fEAdd(QStringLiteral("a"));
    engine.fEAdd(QStringLiteral("b"));
    engine.fEClean();
    EXPECT_EQ(engine.fECount(), 0);
    EXPECT_EQ(engine.fEPosition(), 0);
    EXPECT_EQ(engine.fEFindP(QStringLiteral("a")), 0);

    // Emptying a list that is already empty changes nothing.
    engine.Uvolni();
    engine.eRClean();
    EXPECT_EQ(engine.Pozice(), 0);
    EXPECT_EQ(engine.eRPosition(), 0);
}

TEST(EngineLists, ErrorTextsComeFromTheSystem)
{
    clsqolm engine;
    const QString missing = engine.fErrorS(ENOENT);
    EXPECT_FALSE(missing.isEmpty());
    EXPECT_TRUE(missing.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(missing.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(engine.fErrorS(99999), QString());
    EXPECT_EQ(engine.fErrorS(-3), QString());
}

} // namespace
