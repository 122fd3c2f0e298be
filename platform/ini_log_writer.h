#pragma once

#include <QString>

namespace platform
{

// Writes key=value into [section] of a sectioned text file, as the
// program's error log needs it:
// - the file is created when it is missing (and its folder with it);
// - a new section goes to the end of the file, a new key to the end of its
//   section, and a key already in that section gets the new value;
// - section names match without regard to case, keys exactly;
// - a line break or other control character, a backslash, and in a key an
//   "=" are written escaped (\xHH, \\), so no text can break the file's
//   line structure.
//
// The file is read once to index its sections; later writes in the same
// process touch only the section they change and what follows it, as long
// as no one else changed the file in between. Answers false when the
// write failed; the caller may drop it.
bool writeIniValue(const QString& path, const QString& section, const QString& key,
                   const QString& value);

// The escaped form of a text as writeIniValue puts it into a key or a
// value.
QString escapeIniKey(const QString& key);
QString escapeIniValue(const QString& value);

} // namespace platform
