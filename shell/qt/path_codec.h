#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform
{

// Names on Linux are bytes, and not every name is valid UTF-8. Every path
// handed to the system goes through encodePath, and every name read from
// it through decodePath, so that a name travels through the program
// without loss:
// - valid UTF-8 decodes to its characters;
// - each byte that is not part of valid UTF-8 decodes to the lone
//   surrogate U+DC80 + (byte - 0x80), which no valid text holds, and
//   encodes back to that very byte.
// So encodePath(decodePath(bytes)) == bytes for every name.
QString decodePath(QByteArrayView bytes);
// A lone surrogate outside U+DC80..U+DCFF (no decoded name holds one) is
// written as U+FFFD.
QByteArray encodePath(QStringView text);

// Whether text holds a byte that decodePath could not decode.
bool holdsUndecodableBytes(QStringView text);

// The text as it is shown and logged: each undecodable byte as "\xHH"
// (upper-case hex), everything else unchanged.
QString displayPath(QStringView text);

// Between the Qt side's texts and the standard types of the copy engine.
// A path's native string holds the name's bytes exactly.
std::filesystem::path pathFromText(QStringView text);
QString textFromPath(const std::filesystem::path& path);
// The same for a piece of a name kept as bytes in a std::string (an
// extension, an error entry that names a path): UTF-8 where the name is.
std::string nameBytesFromText(QStringView text);
QString textFromNameBytes(std::string_view bytes);

} // namespace platform
