#pragma once

#include <QString>

// True when extension may be listed. An extension becomes part of the
// file name pattern of a folder listing, so a "/" (which would name
// another folder) or a NUL character (which ends the name early) is
// refused.
bool isExtensionAllowed(const QString& extension);
