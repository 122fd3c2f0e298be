/*
 * Converts loosely typed stored values into the exact types the properties need. The number
 * conversions first widen to a 64-bit whole number in toWhole and then check the range of their
 * target, while toBool tries the words true and false before that, and toText goes its own way.
 * Each public function writes its out parameter only when it succeeds, so after a false result the
 * caller's value is untouched.
 */
#include "softbutton/qt/store_values.h"

#include <cmath>
#include <limits>

namespace store_values
{
namespace
{

// Whole-number types only; Bool and the floating types are left out because toWhole treats them by
// rules of their own.
bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Any whole number the value stands for, within the range of qint64.
bool toWhole(const QVariant& value, qint64& out)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Bool) {
        // True counts as -1, all bits set. So toInt32 gives -1 and toColour 0xFFFFFFFF for it,
        // while toByte refuses it as negative.
        out = value.toBool() ? -1 : 0;
        return true;
    }
    if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
        const quint64 u = value.toULongLong();
        // Refused here because the cast below would turn such a value into a negative number.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return false;
        out = qint64(u);
        return true;
    }
    if (isNumber(value)) {
        out = value.toLongLong();
        return true;
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // The limit lies just under 2 to the power 53, up to which a double holds every whole
        // number exactly; it also keeps the cast to qint64 within range.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
            return false;
        // Halves go to the even neighbour, as everywhere in the control.
        double whole = std::floor(d);
        // Floor makes the rest non-negative even below zero: 2.5 gives 2, 3.5 gives 4, and -2.5
        // floors to -3, which is odd, and so becomes -2.
        const double rest = d - whole;
        if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
            whole += 1.0;
        out = qint64(whole);
        return true;
    }
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        bool ok = false;
        // Decimal digits only, with blanks around them allowed: " 12 " reads as 12, but "0x10" and
        // "2.5" are refused.
        out = value.toString().trimmed().toLongLong(&ok, 10);
        return ok;
    }
    return false;
}

} // namespace

bool toInt32(const QVariant& value, qint32& out)
{
    qint64 whole = 0;
    if (!toWhole(value, whole) || whole < std::numeric_limits<qint32>::min() ||
        whole > std::numeric_limits<qint32>::max())
        return false;
    out = qint32(whole);
    return true;
}

bool toColour(const QVariant& value, quint32& out)
{
    qint64 whole = 0;
    // Takes both the signed and the unsigned writing of a colour, from -2147483648 to 4294967295.
    // The mask below maps -2147483633 to 0x8000000F.
    if (!toWhole(value, whole) || whole < std::numeric_limits<qint32>::min() ||
        whole > qint64(std::numeric_limits<quint32>::max()))
        return false;
    out = quint32(whole & 0xFFFFFFFF);
    return true;
}

bool toBool(const QVariant& value, bool& out)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
    }
    // Text that is neither word must be a whole number: "0" is false, "1" is true and "yes" does
    // not convert.
    qint64 whole = 0;
    if (!toWhole(value, whole))
        return false;
    out = whole != 0;
    return true;
}

bool toByte(const QVariant& value, quint8& out)
{
    qint64 whole = 0;
    if (!toWhole(value, whole) || whole < 0 || whole > 255)
        return false;
    out = quint8(whole);
    return true;
}

bool toText(const QVariant& value, QString& out)
{
    // A value that is absent altogether counts as an empty text, not as a failure.
    if (!value.isValid()) {
        out.clear();
        return true;
    }
    const int type = value.metaType().id();
    if (type == QMetaType::QString || type == QMetaType::QByteArray || isNumber(value) ||
        type == QMetaType::Bool || type == QMetaType::Double || type == QMetaType::Float ||
        type == QMetaType::QChar) {
        out = value.toString();
        return true;
    }
    return false;
}

} // namespace store_values
