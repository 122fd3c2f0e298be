#include "window/control_table.h"

#include "softbutton/colour_values.h"

namespace
{

using K = ControlKind;
using Id = ControlId;
// The background of the two lists; each toolkit paints it from this table.
constexpr std::uint32_t kListGreen = colours::rgb(192, 255, 192);

// clang-format off
constexpr ControlRow kControls[] = {
    // id                    kind             name                 left   top  width height caption              enabled visible selected back            language
    {Id::RunIndicator,      K::RunIndicator, "runIndicator",        90,   90,  195,  195, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::SourceLabel,       K::Label,        "sourceLabel",       1500,   90,   45,  195, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::SourceBox,         K::TextBox,      "sourceBox",         1590,   30, 6855,  285, "",                    false, true,  false, kDefaultColour, Language::None},
    {Id::SourceBrowse,      K::SoftButton,   "sourceBrowse",      8190,   60,  225,  225, "...",                 true,  true,  false, kDefaultColour, Language::None},
    {Id::BackupSwitch,      K::CheckBox,     "backupSwitch",      8550,   90, 2445,  225, "Zálohovat soubory",   true,  true,  false, kDefaultColour, Language::None},
    {Id::CzechSwitch,       K::OptionButton, "czechSwitch",      11370,   30,  525,  195, "CZ",                  true,  true,  false, kDefaultColour, Language::Czech},
    {Id::EnglishSwitch,     K::OptionButton, "englishSwitch",    11370,  270,  525,  195, "EN",                  true,  true,  false, kDefaultColour, Language::English},
    {Id::SpanishSwitch,     K::OptionButton, "spanishSwitch",    11370,  510,  525,  195, "ES",                  true,  true,  false, kDefaultColour, Language::Spanish},
    {Id::NoLanguageSwitch,  K::OptionButton, "noLanguageSwitch", 11070,   30,  225,  225, "Option3",             true,  false, true,  kDefaultColour, Language::None},
    {Id::BackupLabel,       K::Label,        "backupLabel",       1470,  450,   45,  195, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::BackupBox,         K::TextBox,      "backupBox",         1590,  390, 6855,  285, "",                    false, true,  false, kDefaultColour, Language::None},
    {Id::BackupBrowse,      K::SoftButton,   "backupBrowse",      8190,  420,  225,  225, "...",                 true,  true,  false, kDefaultColour, Language::None},
    {Id::DestinationLabel,  K::Label,        "destinationLabel",  1500,  810,   45,  195, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::DestinationBox,    K::TextBox,      "destinationBox",    1590,  750, 6855,  285, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::DestinationBrowse, K::SoftButton,   "destinationBrowse", 8190,  780,  225,  225, "...",                 true,  true,  false, kDefaultColour, Language::None},
    {Id::AddDestination,    K::SoftButton,   "addDestination",    8490,  750,  285,  315, "P",                   false, true,  false, kDefaultColour, Language::None},
    {Id::RemoveDestination, K::SoftButton,   "removeDestination", 8790,  750,  285,  315, "O",                   false, true,  false, kDefaultColour, Language::None},
    {Id::ExtensionLabel,    K::Label,        "extensionLabel",    9795,  810,   45,  195, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::ExtensionBox,      K::TextBox,      "extensionBox",      9900,  750,  735,  285, "",                    true,  true,  false, kDefaultColour, Language::None},
    {Id::AddExtension,      K::SoftButton,   "addExtension",     10710,  750,  285,  315, "P",                   false, true,  false, kDefaultColour, Language::None},
    {Id::RemoveExtension,   K::SoftButton,   "removeExtension",  11010,  750,  285,  315, "O",                   false, true,  false, kDefaultColour, Language::None},
    {Id::DestinationList,   K::ListBox,      "destinationList",   1590, 1080, 6855,  840, "",                    true,  true,  false, kListGreen,     Language::None},
    {Id::ExtensionList,     K::ListBox,      "extensionList",     9900, 1080,  735,  840, "",                    true,  true,  false, kListGreen,     Language::None},
    {Id::StartStop,         K::SoftButton,   "startStop",        10770, 1170, 1035,  345, "-",                   true,  true,  false, kDefaultColour, Language::None},
    {Id::Close,             K::SoftButton,   "close",            10770, 1560, 1035,  345, "Zavřít",              true,  true,  false, kDefaultColour, Language::None},
    {Id::MailLink,          K::SoftButton,   "mailLink",          8580, 1680,  555,  255, "E-mail",              true,  true,  false, kDefaultColour, Language::None},
    {Id::WebLink,           K::SoftButton,   "webLink",           9210, 1680,  555,  255, "www",                 true,  true,  false, kDefaultColour, Language::None},
};
// clang-format on

// The rows stand in ControlId order, so an id is its row's index.
constexpr bool rowsInIdOrder()
{
    // The counter starts at 0 because the enumerators have no explicit values and so count up from
    // 0 themselves.
    int index = 0;
    for (const ControlRow& row : kControls) {
        // The id is compared with the counter before the increment: RunIndicator must meet 0,
        // SourceLabel 1, SourceBox 2. If two neighbouring rows were swapped, the first of them
        // would already differ and end the walk with false.
        if (int(row.id) != index++)
            return false;
    }
    return true;
}
// The compiler evaluates the walk, so a row out of place stops the build; otherwise controlRow()
// would quietly return another control's row while the window runs.
static_assert(rowsInIdOrder(), "control table rows must follow ControlId");

} // namespace

// The table has static storage, so the span, and the references controlRow() gives, stay valid for
// the whole run of the program and need no copy.
std::span<const ControlRow> controlTable()
{
    return kControls;
}

const ControlRow& controlRow(ControlId id)
{
    // A scoped enum does not convert to an index by itself, hence the cast: SourceBrowse is 3 and
    // picks the fourth row. The index is not range-checked, so id must be one of the enumerators,
    // never a number cast to ControlId from elsewhere.
    return kControls[int(id)];
}

ControlId languageSwitchOf(Language language)
{
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::OptionButton && row.language == language)
            return row.id;
    }
    return ControlId::NoLanguageSwitch;
}
