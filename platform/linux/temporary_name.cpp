/*
 * Builds the random names copies use for temporary files and recognises them later; both
 * directions rely on the same prefix and suffix.
 */
#include "platform/linux/temporary_name.h"

#include <QRandomGenerator>

#include <algorithm>

namespace platform
{
namespace
{

constexpr QStringView kPrefix = u".pelorix-";
constexpr QStringView kSuffix = u".tmp";
// The longest 64-bit number in base 36.
constexpr qsizetype kMaxDigits = 13;

// Lower case only, because QByteArray::number writes base 36 digits that way.
bool isBase36Digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z');
}

} // namespace

QByteArray copyTemporaryName(const QByteArray& folder)
{
    return folder + '/' + kPrefix.toLatin1() +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36) + kSuffix.toLatin1();
}

bool isCopyTemporaryName(QStringView name)
{
    if (!name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return false;
    // The length cannot go negative: no end of the prefix matches a start of the suffix, so the
    // two cannot overlap.
    const QStringView digits =
        name.sliced(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.isEmpty() || digits.size() > kMaxDigits)
        return false;
    return std::all_of(digits.begin(), digits.end(), isBase36Digit);
}

} // namespace platform
