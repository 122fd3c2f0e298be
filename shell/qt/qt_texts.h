#pragma once

// The Linux layer's texts as the Qt side takes them, at the event loop's
// edge: the message text for an error code, a text as the error log writes
// it, and where the log goes. The copy side itself speaks standard C++
// (system_error.h, engine/name_escaping.h, app_paths.h).

#include "platform/linux/system_error.h"

#include <QString>

namespace platform
{

// The message text for a code followed by "\n"; "" when neither the system
// nor this program has a text for it. System texts are in the user's
// locale.
QString errorText(int code);

// The escaped form of a text as the error log puts it into a key or a
// value.
QString escapeIniKey(const QString& key);
QString escapeIniValue(const QString& value);
// A name as the log writes it, for text outside the log that must keep one
// message on one line (standard error): each byte that is not valid UTF-8
// and each control character as \xHH, a backslash doubled; none of the
// rules that only keys and values need.
QString escapeLoggedName(const QString& name);

// Where the error log goes (errorLogFile of app_paths.h), as a text.
QString errorLogPath();

} // namespace platform
