// The leftovers of killed copies go by one rule on both editions, over the
// edition's own file system: only old regular files of the copies' pattern.
#include "core/edition_copy_system.h"
#include "core/temporary_tree.h"

#include "engine/copy_file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace stale_temporaries_rule_test
{

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class StaleTemporariesRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name :
             {".pelorix-k3x9q.tmp", ".pelorix-0.tmp", ".pelorix-ABC.tmp", ".pelorix-abc.tmp.part",
              "pelorix-abc.tmp", ".pelorix-.tmp", "a.dxf"})
            tree.file("out", name);
        tree.folder("out/.pelorix-dir.tmp");
    }
    // Asks the rule with this cutoff; how often it asked for the cutoff.
    int removeWithCutoff(std::int64_t cutoffMs)
    {
        int asked = 0;
        system.files().removeStaleTemporaries(tree.root() / "out", [&] {
            ++asked;
            return cutoffMs;
        });
        return asked;
    }

    core_test::TemporaryTree tree;
    EditionCopySystem system;
    const std::vector<std::string> others = {
        ".pelorix-.tmp", ".pelorix-ABC.tmp", ".pelorix-abc.tmp.part", ".pelorix-dir.tmp",
        "a.dxf",         "pelorix-abc.tmp"};
};

TEST_F(StaleTemporariesRule, OnlyOldRegularFilesOfTheCopiesPatternGo)
{
    EXPECT_EQ(removeWithCutoff(nowMs() - 3600 * 1000), 1) << "asked once";
    EXPECT_EQ(tree.names("out").size(), others.size() + 2) << "touched after the cutoff: kept";

    EXPECT_EQ(removeWithCutoff(nowMs() + 3600 * 1000), 1);
    EXPECT_EQ(tree.names("out"), others);
}

TEST_F(StaleTemporariesRule, AFolderWithoutLeftoversCostsNoLookAtTheClock)
{
    EXPECT_EQ(removeWithCutoff(nowMs() + 3600 * 1000), 1);
    EXPECT_EQ(removeWithCutoff(nowMs() + 3600 * 1000), 0);
    EXPECT_EQ(tree.names("out"), others);
}

} // namespace stale_temporaries_rule_test
