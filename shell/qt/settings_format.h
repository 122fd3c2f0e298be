#pragma once

#include <QSettings>

// The file format of the settings store RZ.ini: sectioned key=value lines,
// as Qt's own INI format has them, but with every value read as the text
// it is, so that a hand-edited "from=/srv/in;2024" or
// "ListDir1=/srv/out,old" means exactly that path.
//
// Reading a value (blanks around it dropped):
// - a value in double quotes, "...", is read as Qt's INI format writes
//   quoted values (backslash escapes inside);
// - an unquoted value in which every backslash begins one of the escapes
//   Qt's INI format writes (\\ \" \' \? \a \b \f \n \r \t \v, \0 and other
//   octal digits, \x and hex digits, the last two as code points) and which
//   holds no ";", "," or double quote (those Qt always quotes) is read with
//   its escapes decoded: that is how earlier versions wrote a path with a
//   backslash, a double quote, a control character, or (Qt 5) non-ASCII;
// - any other value is the text as it stands, ";" and "," included;
// - a leading "@@" is read as "@", as Qt writes a text that begins with "@".
// Bytes that are not valid UTF-8 are kept (shell/qt/path_codec.h).
// The section [RZQOLM] and the keys of the settings schema in it read in
// any letter case, and as the schema spells them, so that the next write
// replaces a key spelled otherwise instead of adding a second one. Of a key
// given twice, in any spelling, the last counts.
//
// Writing a value: a text that Qt's INI reader and a hand editor both read
// as it stands (no ";", ",", double quote, backslash or control character,
// no blank at either end, not beginning with "@") is written as it is;
// any other text exactly as Qt's INI format writes it (quoted when it holds
// ";", "," or "=" or a blank at an end, escapes for backslash, double quote
// and control characters). So every version of the program, old or new,
// reads back what this one writes, and a hand editor sees plain paths.
QSettings::Format settingsStoreFormat();

// The reader and writer of that format, for its tests.
bool readSettingsStore(QIODevice& device, QSettings::SettingsMap& map);
bool writeSettingsStore(QIODevice& device, const QSettings::SettingsMap& map);
// One value's text as read, and as written.
QString readStoreValue(QByteArrayView raw);
QByteArray writeStoreValue(const QString& text);
