#pragma once

#include <QString>

// Hands a target to the desktop: a web address or a mail link to the
// user's default handler, a document to the application registered for
// it, or a program started with its parameters. No shell is involved: the
// parameters are split into arguments, never interpreted. Each says
// whether the desktop took the target: false when nothing could open it.
namespace shell_request
{

// Opens an address with a scheme ("http://...", "mailto:...").
bool openAddress(const QString& address);
// A document opens with its default application; a program (an executable
// file, or a name found on the search path) starts with the parameters.
bool openFile(const QString& file, const QString& parameters);

} // namespace shell_request
