// The rules by which a copy run finds its files: wildcards, letters without
// regard to case, the names of a folder read once.
#include "engine/case_folding.h"
#include "engine/folder_names.h"
#include "engine/wildcard_pattern.h"
#include "platform/linux/linux_copy_file_system.h"
#include "shell/qt/path_codec.h"

#include <QChar>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace name_matching_test
{

// The matcher works on the bytes of names, so pattern and name both go through the same conversion
// before they meet.
bool wildcardMatch(const QString& pattern, const QString& name)
{
    return WildcardPattern(platform::nameBytesFromText(pattern))
        .matches(platform::nameBytesFromText(name));
}

// Keeps the order of the given names, so the callers can check sorting as well as content.
QStringList texts(const std::vector<std::filesystem::path>& names)
{
    QStringList all;
    for (const std::filesystem::path& name : names)
        all << platform::textFromPath(name);
    return all;
}

// Reads the folder through the Linux file system, as a copy run does.
SystemError readNames(const QString& folder, FolderNames& names)
{
    LinuxCopyFileSystem files;
    return files.readNames(platform::pathFromText(folder), names);
}

TEST(NameMatching, WildcardsMatchIgnoringCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A pattern has to cover the whole name: "*.htm" does not find "page.html", and "*x*y" fails
    // on "AxByC" because the C is left over. "*" may stand for nothing, as in ".dxf", while "?"
    // takes exactly one character, so "a?c.*" rejects "ac.txt". A dot is an ordinary character,
    // which is why "*." needs a name that ends in one.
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
        // A letter outside ASCII that folds to an ASCII one.
        {"*.k", "c.\u212A", true},
        {"*.dxſ", "a.DXS", true},
        // A byte that is no valid UTF-8 matches only itself.
        {"*.d\xE9", "a.d\xE9", true},
        {"*.d\xE9", "a.dé", false},
        {"?.dxf", "\xE9.dxf", true},
    };
    for (const Case& c : cases) {
        // Pattern and name are handed over as raw bytes, without the text conversion of
        // wildcardMatch, so the cases with invalid UTF-8 reach the matcher as written.
        EXPECT_EQ(WildcardPattern(c.pattern).matches(c.name), c.match)
            << c.pattern << " ~ " << c.name;
    }
}

TEST(NameMatching, ListingReadsEveryNameOnceAndMatchesSorted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.dxf", "A.DXF", ".hidden.dxf", "c.txt", "-dash.dxf"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A subfolder is listed like a file. Reading names does not sort by kind, so whoever uses the
    // matches has to expect folders among them.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.dxf")));
    FolderNames listing;
    ASSERT_FALSE(readNames(dir.path(), listing).failed());
    const QStringList all = texts(listing.matching(WildcardPattern("*")));
    // Five files and one folder make 6; "." and ".." are not counted.
    EXPECT_EQ(listing.count(), 6u);
    EXPECT_EQ(all.size(), 6);
    EXPECT_FALSE(all.contains(QStringLiteral(".")));
    EXPECT_FALSE(all.contains(QStringLiteral("..")));
    // Matching ignores case but sorting does not: the order follows the character codes, with "-"
    // before "." before "A" before "b". Names with a leading dot are found like others.
    EXPECT_EQ(
        texts(listing.matching(WildcardPattern("*.dxf"))),
        (QStringList{QStringLiteral("-dash.dxf"), QStringLiteral(".hidden.dxf"),
                     QStringLiteral("A.DXF"), QStringLiteral("b.dxf"), QStringLiteral("sub.dxf")}));
    EXPECT_TRUE(listing.matching(WildcardPattern("*.pdf")).empty());
}

TEST(NameMatching, MissingFolderFailsToRead)
{
    FolderNames listing;
    const SystemError error = readNames(QStringLiteral("/nonexistent/folder/for/pelorix"), listing);
    EXPECT_EQ(error.code(), ENOENT);
    // A missing folder can be told apart from other read failures by this query, without comparing
    // codes.
    EXPECT_TRUE(error.namesNothing());
    EXPECT_EQ(listing.count(), 0u);
}

TEST(NameMatching, PatternSplitsAtTheLastSlash)
{
    struct Case {
        const char* pattern;
        const char* folder;
        const char* name;
    };
    // The slash at the split belongs to neither part, except that the root folder keeps its own.
    // Without any slash the folder is ".", the current one.
    const Case cases[] = {
        {"/srv/in/*.dxf", "/srv/in", "*.dxf"}, {"/*.dxf", "/", "*.dxf"}, {"*.dxf", ".", "*.dxf"}};
    for (const Case& c : cases) {
        const SearchPattern split = splitSearchPattern(c.pattern);
        EXPECT_EQ(split.folder, c.folder);
        EXPECT_EQ(split.namePattern, c.name);
    }
}

TEST(NameMatching, ListingMatchesLikeTheMatcherWhateverTheLastLetter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names end in letters that differ in case, in a letter outside ASCII that folds to "k",
    // and in no letter at all, so a listing that picks candidates by the last character has to
    // fold it just as the matcher does.
    const QStringList names = {QStringLiteral("a.K"),      QStringLiteral("b.k"),
                               QStringLiteral("c.\u212A"), QStringLiteral("d.část"),
                               QStringLiteral("e.ČÁST"),   QStringLiteral("f.x"),
                               QStringLiteral("g.")};
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FolderNames listing;
    ASSERT_FALSE(readNames(dir.path(), listing).failed());
    for (const char* pattern : {"*.k", "*.K", "*.ČÁST", "*.část", "*.", "*", "?.k", "*.\u212A"}) {
        const QString text = QString::fromUtf8(pattern);
        QStringList expected;
        // The expected names come from asking the matcher about one name at a time; the listing
        // has to give the same set for the same pattern.
        for (const QString& name : names) {
            if (wildcardMatch(text, name))
                expected << name;
        }
        // Each name starts with a different letter from a to g, so sorting them as Qt texts gives
        // the same order as sorting by bytes.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts(listing.matching(WildcardPattern(pattern))), expected) << pattern;
        // Two empty results would agree without proving anything, so each pattern has to find at
        // least one name. "*." for instance finds just "g.".
        EXPECT_FALSE(expected.isEmpty()) << pattern;
    }
}

// The folding is Unicode's simple case folding, as Qt compares texts
// ignoring case: every character folds as Qt folds it.
TEST(NameMatching, LettersFoldAsQtFoldsThem)
{
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of UTF-16 pairs and no characters of their own, so they are left
        // out.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The count goes up only on a mismatch, because the right side of && is skipped otherwise.
        // The first ten mismatches are described; the eleventh and later ones are only counted,
        // which keeps the output short if a whole range is wrong.
        if (foldedCharacter(c) != QChar::toCaseFolded(c) && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " folds to U+"
                          << unsigned(foldedCharacter(c)) << ", Qt: U+"
                          << unsigned(QChar::toCaseFolded(c));
    }
    EXPECT_EQ(differences, 0);
}

TEST(NameMatching, TextsCompareIgnoringCaseAsQtComparesThem)
{
    // Holds texts where simple folding shows its limits: "straße" and "STRASSE" stay different
    // because ß is not expanded to two letters, while the final and the ordinary small sigma fold
    // to the same letter. Bytes that are no valid UTF-8 are included too.
    const char* const texts[] = {
        "dxf",     "DXF",     "Dxf",     "dxf ",  "část",  "ČÁST",  "Část",   "straße", "STRASSE",
        "ΣΊΣΥΦΟΣ", "σίσυφος", "σίσυφοσ", "Ǆ",     "ǆ",     "ǅ",     "ПРИВЕТ", "привет", "\u212A",
        "k",       "K",       "",        "d\xE9", "D\xE9", "d\xC9", "dé",     "DÉ"};
    // Runs through every ordered pair, each text with itself included, so an answer that depends
    // on the order of the arguments would show.
    for (const char* a : texts) {
        for (const char* b : texts) {
            // Qt's answer on the decoded texts is the reference, and both comparisons that work on
            // bytes have to agree with it.
            const bool qt =
                QString::compare(platform::textFromNameBytes(a), platform::textFromNameBytes(b),
                                 Qt::CaseInsensitive) == 0;
            EXPECT_EQ(sameTextIgnoringCase(a, b), qt) << a << " / " << b;
            EXPECT_EQ(samePathIgnoringCase(a, b), qt) << a << " / " << b;
        }
    }
}

} // namespace name_matching_test
