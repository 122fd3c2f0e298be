#pragma once

#include <QByteArray>
#include <QStringView>

namespace platform
{

// The bytes the program writes on standard error for one message: each of
// its lines after the program's title (platform/app_identity.h) and ": ",
// as "Pelorix: line\n", in UTF-8. Only the message's own line breaks end a
// line: any other control character, and each byte of a name that is not
// valid UTF-8, is written as \xHH, so that no text in it can break a line
// or steer a terminal. Names should come in already as the log writes them
// (escapeLoggedName of shell/qt/qt_texts.h), which also doubles their
// backslashes and escapes their line breaks.
QByteArray standardErrorText(QStringView message);

} // namespace platform
