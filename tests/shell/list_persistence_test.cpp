// The two lists between the settings store and the engine.

#include "support/window_fixture.h"

#include "platform/linux/linux_copy_system.h"
#include "shell/list_persistence.h"

#include <limits>

using test_support::WindowTest;

namespace
{

// The tests move the extension list and the destination list between a settings store and a copy
// engine and compare both ends. Stored keys are written with WriteStore and read with OnDisk,
// while Extensions and Destinations turn the engine's lists into strings that compare in one step.
// In the store a count key sets the highest entry number looked at, and entries are numbered from
// 1. Loading drops incomplete entries and closes the gaps, so an entry's number in the engine can
// be lower than in the store.
class ListPersistenceTest : public test_support::ConfigurationTest
{
protected:
    CopyEngine& Engine() { return m_engine; }
    QStringList Extensions() const
    {
        QStringList all;
        for (qint32 i = 1; i <= m_engine.extensionCount(); ++i)
            all << text(m_engine.extension(i));
        return all;
    }
    QStringList Destinations() const
    {
        // Folder and extension are joined with a bar, so one comparison covers the order and the
        // pairing of both parts.
        QStringList all;
        for (qint32 i = 1; i <= m_engine.destinationCount(); ++i)
            all << text(m_engine.destinationFolder(i)) + QLatin1Char('|') +
                       text(m_engine.destinationExtension(i));
        return all;
    }

    IniSettingsStore m_store;
    LinuxCopySystem m_system;
    // Built from m_system, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    CopyEngine m_engine{m_system};
};

} // namespace

TEST_F(ListPersistenceTest, EmptyStoreGivesEmptyLists)
{
    loadExtensions(m_store, m_engine);
    loadDestinations(m_store, m_engine);
    EXPECT_EQ(Engine().extensionCount(), 0);
    EXPECT_EQ(Engine().destinationCount(), 0);
}

TEST_F(ListPersistenceTest, ExtensionsLoadAsStoredSkippingMissingAndEmptyEntries)
{
    // The count is an upper limit: with 1, a stored second entry is ignored, and a negative or
    // unreadable count gives no entries. The last case stores 10, 9, 2 and expects the order 2, 9,
    // 10, by number; sorting the key names as text would put 10 first.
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
        SCOPED_TRACE(c.store);
        const auto store = StoreOfItsOwn(QStringLiteral("case%1").arg(++number));
        WriteStore(c.store);
        loadExtensions(m_store, m_engine);
        EXPECT_EQ(Extensions(), c.expected) << c.store;
        // Loading again replaces, never appends.
        loadExtensions(m_store, m_engine);
        EXPECT_EQ(Extensions(), c.expected) << c.store;
    }
}

TEST_F(ListPersistenceTest, SavingAShorterListRewritesItsKeysAndLeavesTheRest)
{
    // The empty second entry is skipped on load, so "c" moves from number 3 to 2 and the count
    // drops to 2. The old third key stays in the file, but lies beyond the count.
    WriteStore("ListCountExtension=3\nListExtension1=a\nListExtension2=\nListExtension3=c\n");
    loadExtensions(m_store, m_engine);
    saveExtensions(m_store, m_engine);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("2"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension2")), QStringLiteral("c"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension3")), QStringLiteral("c")) << "left, unread";

    // Saving an empty list writes just the count 0; the entry keys remain and are out of reach for
    // the next load.
    Engine().clearExtensions();
    saveExtensions(m_store, m_engine);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("0"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("a"));
}

TEST_F(ListPersistenceTest, AddingToAnEmptyListWritesCountAndEntry)
{
    Engine().addExtension("dxf");
    saveExtensions(m_store, m_engine);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListExtension1")), QStringLiteral("dxf"));
}

TEST_F(ListPersistenceTest, DestinationsRoundTripInOrder)
{
    // The comma matters because Qt's INI format takes an unquoted one as a list separator, and the
    // accented letter checks the encoding.
    const QString a = QStringLiteral("/srv/out, one");
    const QString b = QStringLiteral("/srv/Výstup");
    Engine().addDestination(enginePath(a), "dxf");
    Engine().addDestination(enginePath(b), "pdf");
    // The same folder may appear again with another extension, and both entries are kept.
    Engine().addDestination(enginePath(a), "pdf");
    saveDestinations(m_store, m_engine);
    EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("3"));
    EXPECT_EQ(OnDisk(QStringLiteral("ListDir2")), b);
    EXPECT_EQ(OnDisk(QStringLiteral("ListDirExtension2")), QStringLiteral("pdf"));
    const QStringList saved = Destinations();
    // Emptied first, so that the list compared below can only have come from the store.
    Engine().clearDestinations();
    loadDestinations(m_store, m_engine);
    EXPECT_EQ(Destinations(), saved);
}

TEST_F(ListPersistenceTest, DestinationNeedsBothParts)
{
    // Entry 1 has an empty extension, 2 has no extension key and 3 has no folder. Only 4 is
    // complete, and it becomes the engine's first destination.
    WriteStore("ListCountDir=4\nListDir1=/a\nListDirExtension1=\nListDir2=/b\n"
               "ListDirExtension3=dxf\nListDir4=/d\nListDirExtension4=dxf\n");
    loadDestinations(m_store, m_engine);
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("/d|dxf")});
}

TEST_F(ListPersistenceTest, HugeCountLoadsOnlyTheEntriesPresent)
{
    // Trying every number up to the count would take billions of lookups, and 2147483647 is the
    // largest 32-bit integer, so a 32-bit counter stepped past it would overflow. The load has to
    // work from the keys that exist.
    WriteStore("ListCountDir=2000000000\nListDir1=/a\nListDirExtension1=dxf\n"
               "ListDir1999999999=/z\nListDirExtension1999999999=pdf\n"
               "ListCountExtension=2147483647\nListExtension1=dxf\nListExtension2147483647=pdf\n");
    loadDestinations(m_store, m_engine);
    loadExtensions(m_store, m_engine);
    // The extra parentheses keep the macro from reading the comma inside the braces as the end of
    // an argument.
    EXPECT_EQ(Destinations(), (QStringList{QStringLiteral("/a|dxf"), QStringLiteral("/z|pdf")}));
    EXPECT_EQ(Extensions(), (QStringList{QStringLiteral("dxf"), QStringLiteral("pdf")}));
}
