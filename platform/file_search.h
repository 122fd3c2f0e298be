#pragma once

#include <QString>
#include <QStringList>

namespace platform
{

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
