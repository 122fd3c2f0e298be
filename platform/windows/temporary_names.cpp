/*
 * Builds and recognises the names of copies' temporary files: a 64-bit number in base 36 between a
 * fixed prefix and suffix. Recognition goes by the form of the name alone, with no record of the
 * numbers drawn.
 */
#include "platform/windows/temporary_names.h"

#include <algorithm>
#include <random>

namespace platform
{
namespace
{

constexpr std::wstring_view kPrefix = L".pelorix-";
constexpr std::wstring_view kSuffix = L".tmp";
// The longest 64-bit number in base 36.
constexpr std::size_t kMaxDigits = 13;

bool isBase36Digit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z');
}

} // namespace

std::wstring copyTemporaryName(std::uint64_t number)
{
    // Digits come out lowest first, so they are reversed at the end: 71 gives "z", then "1", and
    // so "1z". The loop body runs before its test, so 0 gives "0", not an empty text.
    std::wstring digits;
    do {
        const auto digit = unsigned(number % 36);
        digits += wchar_t(digit < 10 ? L'0' + digit : L'a' + (digit - 10));
        number /= 36;
    } while (number != 0);
    std::reverse(digits.begin(), digits.end());
    return std::wstring(kPrefix) + digits + std::wstring(kSuffix);
}

std::wstring newCopyTemporaryName()
{
    // The system's random source (RtlGenRandom), safe from any thread.
    std::random_device source;
    // One draw fills 32 bits, so two make the number.
    const std::uint64_t number = std::uint64_t(source()) << 32 | source();
    return copyTemporaryName(number);
}

bool isCopyTemporaryName(std::wstring_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    // Prefix and suffix cannot overlap in a name, as the suffix holds no "-", so this length
    // cannot drop below zero.
    const std::wstring_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > kMaxDigits)
        return false;
    return std::all_of(digits.begin(), digits.end(), isBase36Digit);
}

} // namespace platform
