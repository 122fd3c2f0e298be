/*
 * Makes and recognises the names of temporary files from one shared prefix, suffix and digit
 * alphabet, so a change to how names are made must keep isCopyTemporaryName() accepting them.
 */
#include "platform/linux/temporary_name.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace platform
{
namespace
{

constexpr std::string_view kPrefix = ".pelorix-";
constexpr std::string_view kSuffix = ".tmp";
// The longest 64-bit number in base 36.
constexpr std::size_t kMaxDigits = 13;

bool isBase36Digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

std::string base36(std::uint64_t number)
{
    std::string digits;
    // Runs at least once, so 0 gives "0" and not an empty text, which isCopyTemporaryName() would
    // refuse. The lowest digit comes first, hence the reversal: 71 yields "z", then "1", and
    // returns "1z".
    do {
        const auto digit = unsigned(number % 36);
        digits += char(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        number /= 36;
    } while (number != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

std::string copyTemporaryName(const std::string& folder)
{
    // The kernel's random source (getrandom), safe from any thread.
    std::random_device source;
    const std::uint64_t number = std::uint64_t(source()) << 32 | source();
    std::string path = folder;
    path += '/';
    path += kPrefix;
    path += base36(number);
    path += kSuffix;
    return path;
}

bool isCopyTemporaryName(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    // The subtraction cannot wrap: the prefix ends in "-", which the suffix lacks, so the two
    // never overlap in a name that has both.
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > kMaxDigits)
        return false;
    return std::all_of(digits.begin(), digits.end(), isBase36Digit);
}

} // namespace platform
