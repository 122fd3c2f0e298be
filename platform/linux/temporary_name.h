#pragma once

#include <QByteArray>
#include <QStringView>

// The names of the temporary files that copies make beside their targets,
// in one place, so that the files killed copies leave are known by them.
namespace platform
{

// A new path in folder for a copy's temporary file: a hidden name of
// ".pelorix-", a random number in base 36 and ".tmp".
QByteArray copyTemporaryName(const QByteArray& folder);

// Whether name (no folder part) is one that copyTemporaryName makes.
bool isCopyTemporaryName(QStringView name);

} // namespace platform
