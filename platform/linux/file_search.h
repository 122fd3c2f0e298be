#pragma once

#include <QString>
#include <QStringList>

#include <vector>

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
    // For a pattern "*suffix" without other wildcards: the suffix's last
    // character in ASCII lower case, which every matching name ends with
    // (letter case aside); 0 for other patterns.
    char16_t lastAsciiLetter() const;

private:
    QString m_pattern;
    bool m_suffixOnly;
};

// Whether name matches pattern, "*" standing for any run of characters and
// "?" for one, letters compared without regard to case.
bool wildcardMatch(QStringView pattern, QStringView name);

// The names of one folder, read once, so that one copy run serves all of
// its searches from a single reading. The names are kept in one block of
// text, so a search through a big folder runs through memory in order.
class FolderListing
{
public:
    // Reads the folder: 0, or the reason it cannot be read.
    int read(const QString& folder);
    // The names that match the pattern (a file-name pattern, no folder
    // part), sorted so one search always delivers them in the same order.
    QStringList match(const QString& pattern) const;
    QStringList names() const;
    qsizetype count() const { return qsizetype(m_starts.size()); }

private:
    QStringView name(size_t i) const;

    QString m_text;                  // every name, each followed by a NUL
    std::vector<qsizetype> m_starts; // where each name begins in m_text
    // The names by their last character (ASCII folded to lower case; the
    // others in the last bucket), made at the first search that can use
    // them: a search for "*.ext" then looks only at the names that end
    // like ext.
    mutable std::vector<std::vector<quint32>> m_byLastCharacter;
};

// Whether a file-name pattern can match any name at all: a name on Linux
// holds neither "/" nor a NUL, so a pattern with one of them would be read
// as a path into another folder, or cut short.
bool isNamePattern(QStringView pattern);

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
