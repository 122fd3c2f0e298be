/*
 * Maps a focused control and a pressed key to the button whose command runs. One constant table
 * serves both the full list and the single lookup, so they agree; the read-only test names its
 * boxes itself.
 */
#include "window/keyboard_routes.h"

#include <algorithm>

namespace
{

using Id = ControlId;
using Key = WindowKey;

constexpr KeyRoute kRoutes[] = {
    {Id::SourceBox, Key::Enter, Id::SourceBrowse},
    {Id::SourceBox, Key::F4, Id::SourceBrowse},
    {Id::SourceBox, Key::AltDown, Id::SourceBrowse},
    {Id::BackupBox, Key::Enter, Id::BackupBrowse},
    {Id::BackupBox, Key::F4, Id::BackupBrowse},
    {Id::BackupBox, Key::AltDown, Id::BackupBrowse},
    {Id::DestinationBox, Key::Enter, Id::AddDestination},
    {Id::DestinationBox, Key::F4, Id::DestinationBrowse},
    {Id::DestinationBox, Key::AltDown, Id::DestinationBrowse},
    {Id::ExtensionBox, Key::Enter, Id::AddExtension},
    {Id::DestinationList, Key::Delete, Id::RemoveDestination},
    {Id::ExtensionList, Key::Delete, Id::RemoveExtension},
};

} // namespace

std::span<const KeyRoute> keyRoutes()
{
    // The span points into static storage and stays valid for the whole run.
    return kRoutes;
}

std::optional<ControlId> routedButton(ControlId control, WindowKey key)
{
    // The first match wins, so a pair must appear only once: DestinationBox with Enter gives
    // AddDestination, with F4 DestinationBrowse.
    const auto* route = std::find_if(
        std::begin(kRoutes), std::end(kRoutes), [control, key](const KeyRoute& candidate) {
            return candidate.control == control && candidate.key == key;
        });
    if (route == std::end(kRoutes))
        return std::nullopt;
    return route->button;
}

bool isReadOnlyBox(ControlId id)
{
    return id == ControlId::SourceBox || id == ControlId::BackupBox;
}
