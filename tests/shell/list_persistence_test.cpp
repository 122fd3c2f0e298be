// The two lists between the settings store and the engine.

#include "window_fixture.h"

#include <limits>

using shell_test::WindowTest;

namespace
{

QStringList Extensions()
{
    QStringList all;
    for (qint32 i = 1; i <= gEngine->fECount(); ++i)
        all << gEngine->fEExtension(i);
    return all;
}

QStringList Destinations()
{
    QStringList all;
    for (qint32 i = 1; i <= gEngine->dWCount(); ++i)
        all << gEngine->dWDir(i) + QLatin1Char('|') + gEngine->dWExtension(i);
    return all;
}

} // namespace

class ListPersistenceTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        NewWindow();
        gEngine = new clsqolm;
    }
};

TEST_F(ListPersistenceTest, EmptyStoreGivesEmptyLists)
{
    W().LoadExtensions();
    W().LoadDirs();
    EXPECT_EQ(gEngine->fECount(), 0);
    EXPECT_EQ(gEngine->dWCount(), 0);
}

TEST_F(ListPersistenceTest, ExtensionsLoadAsStoredSkippingMissingAndEmptyEntries)
{
    const struct {
        const char* store;
        QStringList expected;
    } cases[] = {
        {"ListCountExtension=2\nListExtension1=dxf\n", {"dxf"}},
        {"ListCountExtension=3\nListExtension1=a\nListExtension2=\nListExtension3=c\n", {"a", "c"}},
        {"ListCountExtension=1\nListExtension1=a\nListExtension2=b\n", {"a"}},
        {"ListCountExtension=-4\nListExtension1=a\n", {}},
        {"ListCountExtension=zwei\nListExtension1=a\n", {}},
        {"ListCountExtension=12\nListExtension10=j\nListExtension9=i\nListExtension2=b\n",
         {"b", "i", "j"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        // A store of its own per case: a file rewritten within the same
        // instant may be served from the reader's cache.
        const QString folder = Folder(QStringLiteral("case%1").arg(++number));
        shell_test::ScopedEnv config("XDG_CONFIG_HOME", folder.toLocal8Bit());
        WriteStore(c.store);
        W().LoadExtensions();
        EXPECT_EQ(Extensions(), c.expected) << c.store;
        // Loading again replaces, never appends.
        W().LoadExtensions();
        EXPECT_EQ(Extensions(), c.expected) << c.store;
    }
}

TEST_F(ListPersistenceTest, SavingAShorterListRewritesItsKeysAndLeavesTheRest)
{
    WriteStore("ListCountExtension=3\nListExtension1=a\nListExtension2=\nListExtension3=c\n");
    W().LoadExtensions();
    W().SaveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension2")), QStringLiteral("c"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension3")), QStringLiteral("c")) << "left, unread";

    gEngine->fEClean();
    W().SaveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("0"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
}

TEST_F(ListPersistenceTest, AddingToAnEmptyListWritesCountAndEntry)
{
    gEngine->fEAdd(QStringLiteral("dxf"));
    W().SaveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
}

TEST_F(ListPersistenceTest, DestinationsRoundTripInOrder)
{
    const QString a = QStringLiteral("/srv/out, one");
    const QString b = QStringLiteral("/srv/Výstup");
    gEngine->dWAdd(a, QStringLiteral("dxf"));
    gEngine->dWAdd(b, QStringLiteral("pdf"));
    gEngine->dWAdd(a, QStringLiteral("pdf"));
    W().SaveDirs();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("3"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir2")), b);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
    const QStringList saved = Destinations();
    gEngine->dWClean();
    W().LoadDirs();
    EXPECT_EQ(Destinations(), saved);
}

TEST_F(ListPersistenceTest, DestinationNeedsBothParts)
{
    WriteStore("ListCountDir=4\nListDir1=/a\nListDirExtension1=\nListDir2=/b\n"
               "ListDirExtension3=dxf\nListDir4=/d\nListDirExtension4=dxf\n");
    W().LoadDirs();
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("/d|dxf")});
}

TEST_F(ListPersistenceTest, HugeCountLoadsOnlyTheEntriesPresent)
{
    WriteStore("ListCountDir=2000000000\nListDir1=/a\nListDirExtension1=dxf\n"
               "ListDir1999999999=/z\nListDirExtension1999999999=pdf\n"
               "ListCountExtension=2147483647\nListExtension1=dxf\nListExtension2147483647=pdf\n");
    W().LoadDirs();
    W().LoadExtensions();
    EXPECT_EQ(Destinations(), (QStringList{QStringLiteral("/a|dxf"), QStringLiteral("/z|pdf")}));
    EXPECT_EQ(Extensions(), (QStringList{QStringLiteral("dxf"), QStringLiteral("pdf")}));
}
