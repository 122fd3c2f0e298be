/*
 * Matches file names against patterns and searches one folder's names with them. A WildcardPattern
 * settles its method when built: a plain suffix comparison where "*" stands only in front, else
 * the general matcher. FolderListing::read has to run first; match then tests the names, or just
 * those whose last character can fit. pathExists joins the two for a path whose last part holds
 * wildcards.
 */
#include "platform/linux/file_search.h"
#include "platform/linux/path_codec.h"

#include "platform/linux/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // Setting bit 0x20 makes an ASCII capital small; the range check then rejects pairs such as
    // "@" and "`", which also differ only in that bit.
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
        // Tested before the letter comparison, as a name may itself hold a "*" that would match as
        // a plain character.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || equalLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // The last "*" takes one character more and matching resumes behind it: with "a*bc"
            // and "abbc", "c" fails against the second "b", so the "*" takes the first "b" and
            // "bc" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // A "*" left over stands for an empty run, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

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

char16_t WildcardPattern::lastAsciiLetter() const
{
    if (!m_suffixOnly || m_pattern.size() < 2)
        return 0;
    const char16_t last = m_pattern.back().unicode();
    // A non-ASCII end can fold to an ASCII letter, as the Kelvin sign does to "k", so 0 makes
    // match look at every name.
    if (last >= 0x80)
        return 0;
    return last >= u'A' && last <= u'Z' ? char16_t(last + 0x20) : last;
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    return WildcardPattern(pattern.toString()).matches(name);
}

int FolderListing::read(const QString& folder)
{
    // Emptied first, so a failed read leaves no names, and no bucket keeps indexes into the old
    // ones.
    m_text.clear();
    m_starts.clear();
    m_byLastCharacter.clear();
    DIR* dir = opendir(encodePath(folder).constData());
    if (dir == nullptr)
        return errno;
    // The raw names first, NUL after each, then one decoding of them all.
    QByteArray raw;
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        raw.append(name, qsizetype(std::strlen(name)) + 1);
    }
    // Saved before closedir, which may set errno itself.
    const int readError = errno;
    closedir(dir);
    if (readError != 0)
        return readError;
    m_text = decodePath(raw);
    // For the names "a" and "bc" the text is a, NUL, b, c, NUL, and the starts are 0 and 2.
    for (qsizetype at = 0; at < m_text.size();) {
        m_starts.push_back(at);
        const qsizetype end = m_text.indexOf(QChar(0), at);
        at = end < 0 ? m_text.size() : end + 1;
    }
    return 0;
}

QStringView FolderListing::name(size_t i) const
{
    const qsizetype start = m_starts[i];
    // The end is the position of the name's own NUL, so the last name relies on the text ending
    // with one.
    const qsizetype end = i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : m_text.size() - 1;
    return QStringView(m_text).sliced(start, end - start);
}

QStringList FolderListing::names() const
{
    QStringList all;
    all.reserve(count());
    for (size_t i = 0; i < m_starts.size(); ++i)
        all.append(name(i).toString());
    return all;
}

QStringList FolderListing::match(const QString& pattern) const
{
    constexpr size_t kOtherBucket = 128;
    const WildcardPattern compiled(pattern);
    QStringList found;
    auto consider = [&](size_t i) {
        const QStringView candidate = name(i);
        if (compiled.matches(candidate))
            found.append(candidate.toString());
    };
    // For "*.txt" this is "t", so only bucket 116 and the last one are searched; each candidate is
    // still matched in full.
    const char16_t last = compiled.lastAsciiLetter();
    if (last == 0) {
        for (size_t i = 0; i < m_starts.size(); ++i)
            consider(i);
    } else {
        // Empty means not built yet; once resized it stays non-empty even for a folder without
        // names.
        if (m_byLastCharacter.empty()) {
            m_byLastCharacter.resize(kOtherBucket + 1);
            for (size_t i = 0; i < m_starts.size(); ++i) {
                const QStringView candidate = name(i);
                char16_t c = candidate.isEmpty() ? 0 : candidate.back().unicode();
                if (c >= u'A' && c <= u'Z')
                    c = char16_t(c + 0x20);
                m_byLastCharacter[c < 0x80 ? c : kOtherBucket].push_back(quint32(i));
            }
        }
        // Names ending in a non-ASCII letter may still fold to an ASCII one.
        for (const size_t bucket : {size_t(last), kOtherBucket}) {
            for (const quint32 i : m_byLastCharacter[bucket])
                consider(i);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool isNamePattern(QStringView pattern)
{
    return !pattern.contains(QLatin1Char('/')) && !pattern.contains(QChar(0));
}

SearchPattern splitSearchPattern(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QStringLiteral("."), pattern};
    // "/a*" gives "/" and "a*": the root keeps its slash, as the text before it is empty.
    return {slash == 0 ? QStringLiteral("/") : pattern.left(slash), pattern.mid(slash + 1)};
}

bool pathExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const SearchPattern split = splitSearchPattern(path);
    if (!hasWildcard(split.namePattern)) {
        struct stat info;
        return lstat(encodePath(path).constData(), &info) == 0;
    }
    // Wildcards are expanded in the last part only.
    if (hasWildcard(split.folder))
        return false;
    FolderListing listing;
    return listing.read(split.folder) == 0 && !listing.match(split.namePattern).isEmpty();
}

} // namespace platform
