#pragma once

#include <string_view>

// Letter case of UTF-16 text without a platform library: simple one-to-one
// mappings of the Latin (with Czech and Spanish letters), Greek and
// Cyrillic alphabets. Other characters have no case here.
namespace letter_case
{

char16_t upper(char16_t c);
char16_t lower(char16_t c);
bool equalIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace letter_case
