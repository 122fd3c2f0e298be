/*
 * Matches file names against patterns and answers searches in a folder from a listing held in
 * memory. A pattern is sorted into one of three paths: a lookup in an index of extensions, a
 * comparison of the name's end, or the general matcher with backtracking. match() picks the index
 * when plainExtension() gives a non-null answer and otherwise tests the names one by one.
 * pathExists() joins the parts: it splits the path, then looks it up directly or reads the folder
 * and matches.
 */
#include "platform/file_search.h"

#include "platform/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace platform
{
namespace
{

bool hasWildcard(QStringView text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

bool equalLetter(QChar a, QChar b)
{
    if (a == b)
        return true;
    // Upper and lower case ASCII letters differ in bit 0x20 alone. The range test is needed
    // because other pairs differ by it too, such as "[" (0x5B) and "{" (0x7B).
    const char16_t x = a.unicode();
    const char16_t y = b.unicode();
    // ASCII, by far the most common case, without the Unicode tables.
    if (x < 0x80 && y < 0x80)
        return (x | 0x20) == (y | 0x20) && (x | 0x20) >= u'a' && (x | 0x20) <= u'z';
    return a.toCaseFolded() == b.toCaseFolded();
}

// name ends with suffix, letters compared without regard to case. Compared
// from the end, where names differ first, so a big folder is searched
// fast.
bool endsWithIgnoringCase(QStringView name, QStringView suffix)
{
    if (name.size() < suffix.size())
        return false;
    const qsizetype offset = name.size() - suffix.size();
    for (qsizetype i = suffix.size() - 1; i >= 0; --i) {
        if (!equalLetter(name[offset + i], suffix[i]))
            return false;
    }
    return true;
}

} // namespace

// The general matcher; pattern may hold any number of "*" and "?".
bool matchWithWildcards(QStringView pattern, QStringView name)
{
    // Greedy matching with one backtrack point for the last "*".
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || equalLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // Lets the last "*" take one character more and tries again behind it. With "a*bc" and
            // "abbc", "*" first takes nothing and "c" fails against the second "b"; then "*" takes
            // the first "b" and the rest fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may be nothing but "*", each standing
    // for an empty run.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// A lone "*" counts as a suffix pattern too: its suffix is empty, which every name ends with.
WildcardPattern::WildcardPattern(const QString& pattern)
    : m_pattern(pattern), m_suffixOnly(pattern.startsWith(QLatin1Char('*')) &&
                                       !hasWildcard(QStringView(pattern).mid(1)))
{
}

bool WildcardPattern::matches(QStringView name) const
{
    // The common pattern "*.ext" is a suffix test, without backtracking.
    if (m_suffixOnly)
        return endsWithIgnoringCase(name, QStringView(m_pattern).mid(1));
    return matchWithWildcards(m_pattern, name);
}

QString WildcardPattern::plainExtension() const
{
    if (!m_suffixOnly || !m_pattern.startsWith(QStringLiteral("*.")))
        return {};
    const QString extension = m_pattern.mid(2);
    // The index is keyed by the text after the last dot, so "*.tar.gz" would find nothing under
    // "tar.gz"; it goes to the suffix test instead.
    if (extension.contains(QLatin1Char('.')))
        return {};
    // match() reads null as "no plain extension", so the empty extension of "*." must come back
    // non-null.
    return extension.isNull() ? QStringLiteral("") : extension;
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    return WildcardPattern(pattern.toString()).matches(name);
}

bool FolderListing::read(const QString& folder)
{
    m_names.clear();
    m_byExtension.clear();
    m_indexed = false;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        setLastError(errno);
        return false;
    }
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        m_names.append(QFile::decodeName(name));
    }
    // Saved before closedir, which may set errno itself.
    const int readError = errno;
    closedir(dir);
    if (readError != 0) {
        setLastError(readError);
        return false;
    }
    return true;
}

QStringList FolderListing::match(const QString& pattern) const
{
    const WildcardPattern compiled(pattern);
    QStringList found;
    const QString extension = compiled.plainExtension();
    if (!extension.isNull()) {
        // Although match() is const, this fills the mutable index, so calls from several threads
        // on one listing need a lock around them.
        if (!m_indexed) {
            for (qsizetype i = 0; i < m_names.size(); ++i) {
                const qsizetype dot = m_names[i].lastIndexOf(QLatin1Char('.'));
                if (dot >= 0)
                    m_byExtension[m_names[i].mid(dot + 1).toCaseFolded()].append(i);
            }
            m_indexed = true;
        }
        for (const qsizetype i : m_byExtension.value(extension.toCaseFolded()))
            found.append(m_names[i]);
    } else {
        for (const QString& name : m_names) {
            if (compiled.matches(name))
                found.append(name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

SearchPattern splitSearchPattern(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QStringLiteral("."), pattern};
    // "/a*" gives "/" and "a*", where a plain cut would leave the folder empty; "dir/a*" gives
    // "dir" and "a*".
    return {slash == 0 ? QStringLiteral("/") : pattern.left(slash), pattern.mid(slash + 1)};
}

bool pathExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const SearchPattern split = splitSearchPattern(path);
    if (!hasWildcard(split.namePattern)) {
        struct stat info;
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            setLastError(errno);
            return false;
        }
        return true;
    }
    // Wildcards are expanded in the last part alone. In the folder part they are taken literally
    // when the last part has none, and end the search here when it has.
    if (hasWildcard(split.folder))
        return false;
    FolderListing listing;
    if (!listing.read(split.folder))
        return false;
    if (!listing.match(split.namePattern).isEmpty())
        return true;
    setLastError(ENOENT);
    return false;
}

} // namespace platform
