/*
 * Checks how files are found by a pattern: the pattern is split into folder and name part, the
 * folder's names are read once into a listing, and the listing returns the sorted names that
 * match. wildcardMatch is tested on its own with a table of cases, and the last test then takes it
 * as the measure for the listing's own matching.
 */
#include "platform/linux/file_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <gtest/gtest.h>

namespace
{

TEST(FileSearch, WildcardsMatchIgnoringCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // The pattern must cover the whole name: *.htm does not find page.html, while *.htm? does,
    // since ? stands for exactly one character. A star may have to reach past an earlier match: in
    // AxBxCy the pattern *x*y ends at the last letter, but AxByC has a C left over. A star also
    // matches nothing, as .dxf shows.
    const Case cases[] = {
        {"*.dxf", "a.dxf", true},
        {"*.dxf", "A.DXF", true},
        {"*.dxf", ".dxf", true},
        {"*.dxf", "plate.final.dxf", true},
        {"*.dxf", "a.dxf.bak", false},
        {"*.dxf", "adxf", false},
        {"*.htm", "page.html", false},
        {"*.htm?", "page.html", true},
        {"*.", "trailing.", true},
        {"*.", "none", false},
        {"a?c.*", "abc.txt", true},
        {"a?c.*", "ac.txt", false},
        {"*x*y", "AxBxCy", true},
        {"*x*y", "AxByC", false},
        {"*", "", true},
        {"*.ČÁST", "výkres.část", true},
        {"*.dxf", "a.dxf\nb", false},
        {"exact", "EXACT", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)),
                  c.match)
            << c.pattern << " ~ " << c.name;
}

TEST(FileSearch, ListingReadsEveryNameOnceAndMatchesSorted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.dxf", "A.DXF", ".hidden.dxf", "c.txt", "-dash.dxf"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.dxf")));
    platform::FolderListing listing;
    ASSERT_EQ(listing.read(dir.path()), 0);
    // Five files and one folder, with the entries for the folder itself and its parent left out.
    // Folders are listed and matched like files, so a caller that wants only files must check for
    // itself.
    EXPECT_EQ(listing.names().size(), 6);
    EXPECT_FALSE(listing.names().contains(QStringLiteral(".")));
    EXPECT_FALSE(listing.names().contains(QStringLiteral("..")));
    // The order is by character code, not by alphabet: the dash comes before the dot, and capitals
    // come before small letters.
    EXPECT_EQ(
        listing.match(QStringLiteral("*.dxf")),
        (QStringList{QStringLiteral("-dash.dxf"), QStringLiteral(".hidden.dxf"),
                     QStringLiteral("A.DXF"), QStringLiteral("b.dxf"), QStringLiteral("sub.dxf")}));
    EXPECT_TRUE(listing.match(QStringLiteral("*.pdf")).isEmpty());
}

TEST(FileSearch, MissingFolderFailsToRead)
{
    platform::FolderListing listing;
    // The result is the system's error number, and the listing stays empty.
    EXPECT_EQ(listing.read(QStringLiteral("/nonexistent/folder/for/pelorix")), ENOENT);
    EXPECT_TRUE(listing.names().isEmpty());
}

TEST(FileSearch, PatternSplitsAtTheLastSlash)
{
    struct Case {
        const char* pattern;
        const char* folder;
        const char* name;
    };
    // The folder part is never empty: a pattern directly below the root keeps the slash as its
    // folder, and one without any slash means the current folder.
    const Case cases[] = {
        {"/srv/in/*.dxf", "/srv/in", "*.dxf"}, {"/*.dxf", "/", "*.dxf"}, {"*.dxf", ".", "*.dxf"}};
    for (const Case& c : cases) {
        const platform::SearchPattern split =
            platform::splitSearchPattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(split.folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(split.namePattern, QString::fromUtf8(c.name));
    }
}

} // namespace

namespace
{

TEST(FileSearch, ListingMatchesLikeTheMatcherWhateverTheLastLetter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names end in letters where ignoring case is more than ASCII: U+212A is the Kelvin sign,
    // whose case folding is the plain k, and Č and Á lie outside ASCII. The name g. has nothing
    // after its dot.
    const QStringList names = {QStringLiteral("a.K"),      QStringLiteral("b.k"),
                               QStringLiteral("c.\u212A"), QStringLiteral("d.část"),
                               QStringLiteral("e.ČÁST"),   QStringLiteral("f.x"),
                               QStringLiteral("g.")};
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    platform::FolderListing listing;
    ASSERT_EQ(listing.read(dir.path()), 0);
    // The listing must agree with the matcher for each pattern, so a shortcut by the last letter
    // must not drop a name that differs only in case.
    for (const char* pattern : {"*.k", "*.K", "*.ČÁST", "*.část", "*.", "*", "?.k", "*.\u212A"}) {
        const QString text = QString::fromUtf8(pattern);
        QStringList expected;
        for (const QString& name : names) {
            if (platform::wildcardMatch(text, name))
                expected << name;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listing.match(text), expected) << pattern;
        // Without this check a pattern that matches nothing would pass with two empty lists.
        EXPECT_FALSE(expected.isEmpty()) << pattern;
    }
}

} // namespace
