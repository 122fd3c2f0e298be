#include "softbutton/letter_case.h"

namespace letter_case
{
namespace
{

// A block where upper and lower case letters alternate, the upper one on
// the even (or odd) code.
struct AlternatingBlock {
    char16_t first;
    char16_t last;
    bool upperOnEven;
};

constexpr AlternatingBlock kAlternating[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true}, {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},
};

// A block of upper case letters whose lower case ones lie offset above.
struct ShiftedBlock {
    char16_t first;
    char16_t last;
    char16_t offset;
};

constexpr ShiftedBlock kShifted[] = {
    {u'A', u'Z', 0x20},     {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20},
    {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20}, {0x0388, 0x038A, 0x25},
    {0x038E, 0x038F, 0x3F}, {0x0410, 0x042F, 0x20}, {0x0400, 0x040F, 0x50},
};

struct Pair {
    char16_t upper;
    char16_t lower;
};

constexpr Pair kPairs[] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC},
    {0x04C0, 0x04CF}, {0x0130, u'i'}, // dotted capital I; a small i is found above as the capital
                                      // I's
};

} // namespace

char16_t upper(char16_t c)
{
    for (const ShiftedBlock& b : kShifted) {
        if (c >= b.first + b.offset && c <= b.last + b.offset)
            return char16_t(c - b.offset);
    }
    for (const AlternatingBlock& b : kAlternating) {
        if (c >= b.first && c <= b.last && ((c % 2 == 0) != b.upperOnEven))
            return char16_t(c - 1);
    }
    if (c == 0x03C2) // final sigma
        return 0x03A3;
    if (c == 0x0131) // dotless i
        return u'I';
    for (const Pair& p : kPairs) {
        if (c == p.lower)
            return p.upper;
    }
    return c;
}

char16_t lower(char16_t c)
{
    for (const ShiftedBlock& b : kShifted) {
        if (c >= b.first && c <= b.last)
            return char16_t(c + b.offset);
    }
    for (const AlternatingBlock& b : kAlternating) {
        if (c >= b.first && c <= b.last && ((c % 2 == 0) == b.upperOnEven))
            return char16_t(c + 1);
    }
    for (const Pair& p : kPairs) {
        if (c == p.upper)
            return p.lower;
    }
    return c;
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && lower(upper(a[i])) != lower(upper(b[i])))
            return false;
    }
    return true;
}

} // namespace letter_case
