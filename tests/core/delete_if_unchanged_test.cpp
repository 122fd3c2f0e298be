// A source goes only when its name still denotes the very file that was
// copied, unchanged, and no writer is at work on it: one rule on both
// editions, over the edition's own file system.
#include "core/edition_copy_system.h"
#include "core/temporary_tree.h"

#include "engine/copy_file_system.h"
#include "engine/held_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace delete_if_unchanged_test
{

class DeleteIfUnchanged : public ::testing::Test
{
protected:
    // Gives null when the source can't be opened. The failed EXPECT does not end the test, so
    // callers assert the result before they use it.
    std::unique_ptr<HeldSource> hold(const std::string& name)
    {
        SystemError error;
        std::unique_ptr<HeldSource> held =
            system.files().openSource(tree.root() / "in" / name, error);
        EXPECT_TRUE(held) << error.code();
        return held;
    }
    // The file's identity as a copy would have seen it.
    FileIdentity copied(const std::string& name) { return hold(name)->identity(); }
    std::vector<std::string> names() const { return tree.names("in"); }

    core_test::TemporaryTree tree;
    EditionCopySystem system;
};

TEST_F(DeleteIfUnchanged, AHeldSourceGoesOnlyAsTheFileThatWasCopied)
{
    tree.file("in", "a.dxf");
    tree.file("in", "b.dxf");
    // The hold taken inside copied() ends when it returns; only the identity is kept.
    const FileIdentity ofB = copied("b.dxf");
    std::unique_ptr<HeldSource> a = hold("a.dxf");
    ASSERT_TRUE(a);
    // The identity of b does not fit the held a, so the call is refused and both files stay.
    EXPECT_TRUE(a->deleteIfUnchanged(ofB).is(OwnError::ChangedDuringCopy));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.dxf", "b.dxf"}));

    a = hold("a.dxf");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->deleteIfUnchanged(a->identity()).failed());
    EXPECT_EQ(names(), std::vector<std::string>{"b.dxf"});
}

TEST_F(DeleteIfUnchanged, AHeldSourceWhoseNameNowDenotesAnotherFileStays)
{
    tree.file("in", "a.dxf");
    std::unique_ptr<HeldSource> a = hold("a.dxf");
    ASSERT_TRUE(a);
    // The hold follows the file to its new name while another file takes the old one. The identity
    // passed is the held file's own, so only the check of what the name denotes now can refuse the
    // deletion.
    std::filesystem::rename(tree.root() / "in" / "a.dxf", tree.root() / "in" / "moved.dxf");
    tree.file("in", "a.dxf");
    EXPECT_TRUE(a->deleteIfUnchanged(a->identity()).is(OwnError::ChangedDuringCopy));
    a.reset();
    EXPECT_EQ(names(), (std::vector<std::string>{"a.dxf", "moved.dxf"}));
}

TEST_F(DeleteIfUnchanged, ASourceAWriterIsAtWorkOnStays)
{
    tree.file("in", "a.dxf");
    const FileIdentity ofA = copied("a.dxf");
    {
        // Append mode leaves the content alone and nothing is written, so the identity still fits:
        // the refusal comes from the open writer alone. Opening the source for reading must still
        // succeed meanwhile.
        std::ofstream writer(tree.root() / "in" / "a.dxf", std::ios::binary | std::ios::app);
        ASSERT_TRUE(writer.is_open());
        std::unique_ptr<HeldSource> a = hold("a.dxf");
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->deleteIfUnchanged(ofA).is(OwnError::OpenForWriting));
        EXPECT_TRUE(system.files()
                        .deleteIfUnchanged(tree.root() / "in" / "a.dxf", ofA)
                        .is(OwnError::OpenForWriting));
    }
    EXPECT_EQ(names(), std::vector<std::string>{"a.dxf"});
}

TEST_F(DeleteIfUnchanged, ANameGoesOnlyAsTheFileThatWasCopied)
{
    tree.file("in", "a.dxf");
    tree.file("in", "b.dxf");
    const std::filesystem::path a = tree.root() / "in" / "a.dxf";
    // The same rule without a hold of the caller's own: the path is given with the identity, and
    // b's identity must not remove a.
    EXPECT_TRUE(
        system.files().deleteIfUnchanged(a, copied("b.dxf")).is(OwnError::ChangedDuringCopy));
    EXPECT_FALSE(system.files().deleteIfUnchanged(a, copied("a.dxf")).failed());
    EXPECT_EQ(names(), std::vector<std::string>{"b.dxf"});
    // a.dxf is gone by now. A name that denotes nothing is reported as such, not as a file changed
    // during the copy.
    EXPECT_TRUE(system.files().deleteIfUnchanged(a, {}).namesNothing());
}

} // namespace delete_if_unchanged_test
