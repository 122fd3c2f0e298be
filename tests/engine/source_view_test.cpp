// A destination that is the source folder itself seen through a FUSE
// mount (inode numbers of its own, so the same-file test before the copy
// cannot tell): the copy takes the source's own name. The pair is refused
// as the same file is, the file stays whole in the source folder, and every
// run says so instead of copying it over itself without a word.
#include "copy_run_fixture.h"

#include "platform/linux/system_error.h"
#include "support/case_folding_mount.h"

namespace source_view_test
{

TEST_F(CopyRunTest, ADestinationThatIsAViewOfTheSourceIsRefusedAsTheSameFile)
{
    // The view is mounted over the source folder's own content.
    test_support::CaseFoldingMount view(path("src"), path("view"),
                                        test_support::CaseFoldingMount::Inodes::Unstable);
    if (!view.mounted())
        GTEST_SKIP() << view.whyNot().toStdString();
    const QByteArray data = "the only copy of this drawing\n";
    writeIn("src", QStringLiteral("plan.dxf"), data);
    engine.addDestination(enginePath(path("view")), "dxf");
    for (const char* run : {"first run", "next run"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") +
                                                  text(engine.errorText(platform::kErrSameFile)) +
                                                  QStringLiteral("- W - ") + path("view/plan.dxf"));
        EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("plan.dxf")});
        EXPECT_EQ(readIn("src", QStringLiteral("plan.dxf")), data);
    }
}

} // namespace source_view_test
