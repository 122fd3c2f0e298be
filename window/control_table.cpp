#include "window/control_table.h"

#include <cstring>

namespace
{

using K = ControlKind;
constexpr quint32 kListGreen = 0x00C0FFC0; // RGB(192,255,192)

// clang-format off
constexpr ControlRow kControls[] = {
    // kind            name       idx  left   top  width height caption               enabled visible selected back
    {K::RunIndicator, "shH",     -1,    90,   90,  195,  195, "",                     true,  true,  false, kDefaultColour},
    // Source row.
    {K::Label,        "lblH",     0,  1500,   90,   45,  195, "",                     true,  true,  false, kDefaultColour},
    {K::TextBox,      "txtH",     0,  1590,   30, 6855,  285, "",                     false, true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      0,  8190,   60,  225,  225, "...",                  true,  true,  false, kDefaultColour},
    {K::CheckBox,     "ckH",     -1,  8550,   90, 2445,  225, "Zálohovat soubory",    true,  true,  false, kDefaultColour},
    // Language switches; optH(0) stands for "none chosen".
    {K::OptionButton, "optH",     1, 11370,   30,  525,  195, "CZ",                   true,  true,  false, kDefaultColour},
    {K::OptionButton, "optH",     2, 11370,  270,  525,  195, "EN",                   true,  true,  false, kDefaultColour},
    {K::OptionButton, "optH",     3, 11370,  510,  525,  195, "ES",                   true,  true,  false, kDefaultColour},
    {K::OptionButton, "optH",     0, 11070,   30,  225,  225, "Option3",              true,  false, true,  kDefaultColour},
    // Backup row.
    {K::Label,        "lblH",     1,  1470,  450,   45,  195, "",                     true,  true,  false, kDefaultColour},
    {K::TextBox,      "txtH",     2,  1590,  390, 6855,  285, "",                     false, true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      4,  8190,  420,  225,  225, "...",                  true,  true,  false, kDefaultColour},
    // Destination row with the extension box.
    {K::Label,        "lblH",     2,  1500,  810,   45,  195, "",                     true,  true,  false, kDefaultColour},
    {K::TextBox,      "txtH",     1,  1590,  750, 6855,  285, "",                     true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      1,  8190,  780,  225,  225, "...",                  true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      2,  8490,  750,  285,  315, "P",                    false, true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      3,  8790,  750,  285,  315, "O",                    false, true,  false, kDefaultColour},
    {K::Label,        "lblH",     3,  9795,  810,   45,  195, "",                     true,  true,  false, kDefaultColour},
    {K::TextBox,      "txtH",     3,  9900,  750,  735,  285, "",                     true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      5, 10710,  750,  285,  315, "P",                    false, true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      6, 11010,  750,  285,  315, "O",                    false, true,  false, kDefaultColour},
    // The two lists, the run buttons and the links.
    {K::ListBox,      "lstH",     0,  1590, 1080, 6855,  840, "",                     true,  true,  false, kListGreen},
    {K::ListBox,      "lstH",     1,  9900, 1080,  735,  840, "",                     true,  true,  false, kListGreen},
    {K::SoftButton,   "tlH",      9, 10770, 1170, 1035,  345, "-",                    true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlKonec", -1, 10770, 1560, 1035,  345, "Zavřít",               true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      7,  8580, 1680,  555,  255, "E-mail",               true,  true,  false, kDefaultColour},
    {K::SoftButton,   "tlH",      8,  9210, 1680,  555,  255, "www",                  true,  true,  false, kDefaultColour},
};
// clang-format on

} // namespace

QRect twipsToPixels(const ControlRow& row)
{
    return {twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width),
            twipsToPixels(row.height)};
}

std::span<const ControlRow> controlTable()
{
    return kControls;
}

const ControlRow* findControlRow(const char* name, int index)
{
    for (const ControlRow& row : kControls) {
        if (std::strcmp(row.name, name) == 0 && row.index == index)
            return &row;
    }
    return nullptr;
}
