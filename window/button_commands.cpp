/*
 * Ties window buttons to controller member functions in one constant table, which callers can walk
 * as a span or search by button.
 */
#include "window/button_commands.h"

#include "window/configuration_controller.h"

namespace
{

// Close, MailLink and WebLink have no row, so commandOf() runs through the table and gives nullptr
// for them; test its result before calling through it.
constexpr ButtonCommandRow kButtonCommands[] = {
    {ControlId::SourceBrowse, &ConfigurationController::chooseSourceFolder},
    {ControlId::BackupBrowse, &ConfigurationController::chooseBackupFolder},
    {ControlId::DestinationBrowse, &ConfigurationController::chooseDestinationFolder},
    {ControlId::AddDestination, &ConfigurationController::addTypedDestination},
    {ControlId::RemoveDestination, &ConfigurationController::removeSelectedDestination},
    {ControlId::AddExtension, &ConfigurationController::addTypedExtension},
    {ControlId::RemoveExtension, &ConfigurationController::removeSelectedExtension},
    {ControlId::StartStop, &ConfigurationController::startStop},
};

} // namespace

std::span<const ButtonCommandRow> buttonCommands()
{
    return kButtonCommands;
}

ButtonCommand commandOf(ControlId button)
{
    for (const ButtonCommandRow& row : kButtonCommands) {
        if (row.button == button)
            return row.command;
    }
    return nullptr;
}
