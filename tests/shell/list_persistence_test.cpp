// The two lists between the settings store and the engine.

#include "window_fixture.h"

#include <limits>

using shell_test::WindowTest;

namespace
{

QStringList Extensions()
{
    QStringList all;
    for (qint32 i = 1; i <= gEngine->extensionCount(); ++i)
        all << gEngine->extension(i);
    return all;
}

QStringList Destinations()
{
    QStringList all;
    for (qint32 i = 1; i <= gEngine->destinationCount(); ++i)
        all << gEngine->destinationFolder(i) + QLatin1Char('|') + gEngine->destinationExtension(i);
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
        gEngine = new CopyEngine;
    }
};

TEST_F(ListPersistenceTest, EmptyStoreGivesEmptyLists)
{
    W().loadExtensions();
    W().loadDestinations();
    EXPECT_EQ(gEngine->extensionCount(), 0);
    EXPECT_EQ(gEngine->destinationCount(), 0);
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
        W().loadExtensions();
        EXPECT_EQ(Extensions(), c.expected) << c.store;
        // Loading again replaces, never appends.
        W().loadExtensions();
        EXPECT_EQ(Extensions(), c.expected) << c.store;
    }
}

TEST_F(ListPersistenceTest, SavingAShorterListRewritesItsKeysAndLeavesTheRest)
{
    WriteStore("ListCountExtension=3\nListExtension1=a\nListExtension2=\nListExtension3=c\n");
    W().loadExtensions();
    W().saveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension2")), QStringLiteral("c"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension3")), QStringLiteral("c")) << "left, unread";

    gEngine->clearExtensions();
    W().saveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("0"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
}

TEST_F(ListPersistenceTest, AddingToAnEmptyListWritesCountAndEntry)
{
    gEngine->addExtension(QStringLiteral("dxf"));
    W().saveExtensions();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
}

TEST_F(ListPersistenceTest, DestinationsRoundTripInOrder)
{
    const QString a = QStringLiteral("/srv/out, one");
    const QString b = QStringLiteral("/srv/Výstup");
    gEngine->addDestination(a, QStringLiteral("dxf"));
    gEngine->addDestination(b, QStringLiteral("pdf"));
    gEngine->addDestination(a, QStringLiteral("pdf"));
    W().saveDestinations();
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("3"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir2")), b);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
    const QStringList saved = Destinations();
    gEngine->clearDestinations();
    W().loadDestinations();
    EXPECT_EQ(Destinations(), saved);
}

TEST_F(ListPersistenceTest, DestinationNeedsBothParts)
{
    WriteStore("ListCountDir=4\nListDir1=/a\nListDirExtension1=\nListDir2=/b\n"
               "ListDirExtension3=dxf\nListDir4=/d\nListDirExtension4=dxf\n");
    W().loadDestinations();
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("/d|dxf")});
}

TEST_F(ListPersistenceTest, HugeCountLoadsOnlyTheEntriesPresent)
{
    WriteStore("ListCountDir=2000000000\nListDir1=/a\nListDirExtension1=dxf\n"
               "ListDir1999999999=/z\nListDirExtension1999999999=pdf\n"
               "ListCountExtension=2147483647\nListExtension1=dxf\nListExtension2147483647=pdf\n");
    W().loadDestinations();
    W().loadExtensions();
    EXPECT_EQ(Destinations(), (QStringList{QStringLiteral("/a|dxf"), QStringLiteral("/z|pdf")}));
    EXPECT_EQ(Extensions(), (QStringList{QStringLiteral("dxf"), QStringLiteral("pdf")}));
}
