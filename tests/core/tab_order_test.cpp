// The tab key's order, derived from the control table: row by row from
// the top, left to right within a row.

#include "window/tab_order.h"

#include <gtest/gtest.h>

namespace core_test
{
namespace
{

TEST(TabOrder, WalksTheWindowRowByRowLeftToRight)
{
    using Id = ControlId;
    const std::vector<ControlId> expected = {
        // The source row, with the first language switch beside it.
        Id::SourceBox,
        Id::SourceBrowse,
        Id::BackupSwitch,
        Id::CzechSwitch,
        // The second switch stands between the rows; the third beside the
        // backup row.
        Id::EnglishSwitch,
        Id::BackupBox,
        Id::BackupBrowse,
        Id::SpanishSwitch,
        // The destination row with the extension box.
        Id::DestinationBox,
        Id::DestinationBrowse,
        Id::AddDestination,
        Id::RemoveDestination,
        Id::ExtensionBox,
        Id::AddExtension,
        Id::RemoveExtension,
        // The lists with START/STOP beside them, then the close button.
        Id::DestinationList,
        Id::ExtensionList,
        Id::StartStop,
        Id::Close,
    };
    EXPECT_EQ(tabOrder(), expected);
}

} // namespace
} // namespace core_test
