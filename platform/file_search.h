#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform
{

// A file-name pattern, prepared once to be matched against many names:
// "*" stands for any run of characters and "?" for one, letters compared
// without regard to case.
class WildcardPattern
{
public:
    explicit WildcardPattern(const QString& pattern);
    bool matches(QStringView name) const;
    // For "*.ext" with no dot and no wildcard in ext: that ext, which a
    // name matches exactly when its text after its last dot equals it
    // without regard to case. Null otherwise.
    QString plainExtension() const;

private:
    QString m_pattern;
    bool m_suffixOnly;
};

// Whether name matches pattern, "*" standing for any run of characters and
// "?" for one, letters compared without regard to case.
bool wildcardMatch(QStringView pattern, QStringView name);

// The names of one folder, read once, so that one copy run serves all of
// its searches from a single reading.
class FolderListing
{
public:
    // Reads the folder; false (with lastError set) when it cannot be read.
    bool read(const QString& folder);
    // The names that match the pattern (a file-name pattern, no folder
    // part), sorted so one search always delivers them in the same order.
    QStringList match(const QString& pattern) const;
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
    // Positions of the names by their case-folded text after the last dot
    // (names without a dot are left out), built at the first search that
    // can use it: one pass over a big folder serves every later search.
    mutable QHash<QString, QList<qsizetype>> m_byExtension;
    mutable bool m_indexed = false;
};

// Splits a search pattern "folder/name-pattern" at its last "/".
struct SearchPattern {
    QString folder;
    QString namePattern;
};
SearchPattern splitSearchPattern(const QString& pattern);

// Whether a path, whose last part may hold wildcards, names anything that
// exists: a file, a folder, a link (even a dangling one) or other entry.
bool pathExists(const QString& path);

} // namespace platform
