// The rules every engine list keeps: positions from 1 bounded by the
// stored count, position 0 a loose value of its own, writes outside the
// count ignored, and an emptying loop whose cursor runs down to 0.

#include "engine/record_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace record_list_test
{

// Appends in the order given, so the first folder stands at position 1. Only the folder is set;
// the other fields keep the defaults of a new record.
RecordList listOf(std::initializer_list<const char*> folders)
{
    RecordList list;
    for (const char* folder : folders) {
        ListRecord record;
        record.setFolder(folder);
        list.append(record);
    }
    return list;
}

TEST(RecordList, ReadsBeyondTheCountOrBelowOneGiveTheEmptyValue)
{
    const RecordList list = listOf({"/out"});
    struct Case {
        std::int32_t position;
        const char* folder;
    };
    // With one record stored, 2 is the first position past the end. Position 0 is empty here only
    // because nothing was written to it.
    for (const Case& c : {Case{1, "/out"}, Case{2, ""}, Case{-1, ""}, Case{-7, ""}, Case{0, ""}}) {
        EXPECT_EQ(list.read(c.position, &ListRecord::folder).string(), c.folder) << c.position;
        // Holds for position 1 as well, since listOf leaves the mark and the flag unset.
        EXPECT_EQ(list.read(c.position, &ListRecord::toDelete), false) << c.position;
        EXPECT_EQ(list.read(c.position, &ListRecord::failureMark), 0) << c.position;
    }
}

TEST(RecordList, PositionZeroIsALooseValueOfItsOwn)
{
    RecordList list = listOf({"/out"});
    list.write(0, &ListRecord::setFolder, std::filesystem::path("/loose"));
    list.write(0, &ListRecord::setFile, std::filesystem::path("s"));
    list.write(0, &ListRecord::setExtension, std::string("lx"));
    list.write(0, &ListRecord::setToDelete, true);
    list.write(0, &ListRecord::setFailureMark, 5);
    list.write(0, &ListRecord::setEntry, std::string("c"));
    EXPECT_EQ(list.read(0, &ListRecord::folder).string(), "/loose");
    EXPECT_EQ(list.read(0, &ListRecord::file).string(), "s");
    EXPECT_EQ(list.read(0, &ListRecord::extension), "lx");
    EXPECT_EQ(list.read(0, &ListRecord::toDelete), true);
    EXPECT_EQ(list.read(0, &ListRecord::failureMark), 5);
    EXPECT_EQ(list.read(0, &ListRecord::entry), "c");
    // Writing the loose value neither adds a record nor reaches the first one.
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.read(1, &ListRecord::folder).string(), "/out");
}

TEST(RecordList, WritesOutsideTheCountAreIgnored)
{
    RecordList list = listOf({"/out"});
    // A write just past the end must not make the list grow, and a negative position must not fall
    // through to the loose value, which is read back below.
    for (std::int32_t bad : {2, -3, -1})
        list.write(bad, &ListRecord::setFolder, std::filesystem::path("/x"));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.read(1, &ListRecord::folder).string(), "/out");
    EXPECT_EQ(list.read(0, &ListRecord::folder).string(), "");
    // The same call with a position inside the count does take effect, so it was the position that
    // made the others do nothing.
    list.write(1, &ListRecord::setFolder, std::filesystem::path("/new"));
    EXPECT_EQ(list.read(1, &ListRecord::folder).string(), "/new");
}

TEST(RecordList, EmptyingRunsTheCursorDownAndLeavesItAtZero)
{
    RecordList empty;
    // Here empty() is an action that removes the records, not a question as in the standard
    // containers. On a list without records it has to end at once with the cursor at 0.
    empty.empty();
    EXPECT_EQ(empty.cursor, 0);
    EXPECT_EQ(empty.count, 0);

    RecordList list = listOf({"/d0", "/d1", "/d2"});
    EXPECT_EQ(list.cursor, 0);
    list.empty();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.count, 0);
    // The old first folder must not show through: position 1 now lies beyond the count.
    EXPECT_EQ(list.read(1, &ListRecord::folder).string(), "");
}

} // namespace record_list_test
