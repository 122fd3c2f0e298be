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
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

bool wildcardMatch(QStringView pattern, QStringView name)
{
    // The common pattern "*.ext": a suffix test, no backtracking.
    if (pattern.startsWith(QLatin1Char('*')) && !hasWildcard(pattern.mid(1)))
        return name.endsWith(pattern.mid(1), Qt::CaseInsensitive);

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
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool FolderListing::read(const QString& folder)
{
    m_names.clear();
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
    QStringList found;
    for (const QString& name : m_names) {
        if (wildcardMatch(pattern, name))
            found.append(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

SearchPattern splitSearchPattern(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QStringLiteral("."), pattern};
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
    if (hasWildcard(split.folder))
        return false;
    FolderListing listing;
    if (!listing.read(split.folder))
        return false;
    for (const QString& name : listing.names()) {
        if (wildcardMatch(split.namePattern, name))
            return true;
    }
    setLastError(ENOENT);
    return false;
}

} // namespace platform
