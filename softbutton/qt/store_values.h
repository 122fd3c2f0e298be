#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Conversions of the values read from a property store into the types of
// the soft button's properties. Each answers false when the value does not
// convert, so a Load can stop and say which key failed.
namespace store_values
{

bool toInt32(const QVariant& value, qint32& out);
// Colours are written as signed 32-bit numbers; unsigned ones are read too.
bool toColour(const QVariant& value, quint32& out);
bool toBool(const QVariant& value, bool& out);
bool toByte(const QVariant& value, quint8& out);
bool toText(const QVariant& value, QString& out);

} // namespace store_values
