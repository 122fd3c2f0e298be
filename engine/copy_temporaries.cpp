#include "engine/copy_temporaries.h"

#include <algorithm>
#include <optional>
#include <random>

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

} // namespace

std::string copyTemporaryName(std::uint64_t number)
{
    std::string digits;
    do {
        const auto digit = unsigned(number % 36);
        digits += char(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        number /= 36;
    } while (number != 0);
    std::reverse(digits.begin(), digits.end());
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

std::string newCopyTemporaryName()
{
    // The system's random source (getrandom, RtlGenRandom), safe from any
    // thread.
    std::random_device source;
    return copyTemporaryName(std::uint64_t(source()) << 32 | source());
}

bool isCopyTemporaryName(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > kMaxDigits)
        return false;
    return std::all_of(digits.begin(), digits.end(), isBase36Digit);
}

int removeStaleTemporaries(TemporaryFolder& folder, const std::function<std::int64_t()>& cutoffMs)
{
    std::optional<std::int64_t> cutoff;
    int removed = 0;
    folder.forEachName([&](std::string_view name) {
        if (!isCopyTemporaryName(name))
            return;
        const std::unique_ptr<TemporaryCandidate> file = folder.candidate(name);
        if (!file)
            return;
        if (!cutoff)
            cutoff = cutoffMs();
        if (!file->touchedAfter(*cutoff) && file->remove())
            ++removed;
    });
    return removed;
}
