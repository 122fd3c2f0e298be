/*
 * Turns counts and millisecond times into text from their decimal digits, with integer arithmetic
 * only and the language's own marks.
 */
#include "window/number_text.h"

std::string groupedNumber(std::uint64_t number, Language language)
{
    const std::string digits = std::to_string(number);
    const std::string_view separator = texts::of(TextId::DigitGroupSeparator, language);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 2140 the only break comes at i = 1, with three digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

std::string secondsText(std::uint32_t ms, Language language)
{
    std::string text = std::to_string(ms / 1000);
    // Adding 1000 keeps leading zeros: 50 gives "1050", then "050", trimmed to "05".
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) {
        text += texts::of(TextId::DecimalMark, language);
        text += fraction;
    }
    return text + " s";
}
