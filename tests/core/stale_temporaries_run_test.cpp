// A copy run removes the temporary files that killed copies left in the
// folders it writes into once they are an hour old by the run's clock, on
// the edition's own files.

#include "core/copy_run_fixture.h"

#include <chrono>

namespace core_test
{
namespace stale_temporaries_run_test
{

TEST_F(CopyRunTest, AFileThatChangedWithinTheHourMayBelongToACopyAtWork)
{
    engine.setBackupFolder(path("bak"));
    engine.setBackupSwitch(1);
    engine.addDestination(path("out"), "dxf");
    struct Case {
        const char* name;
        std::int64_t secondsFromNow;
        bool removed;
    };
    const Case cases[] = {
        {"changed just now", 0, false},
        {"59 minutes ago", 59 * 60, false},
        {"61 minutes ago", 61 * 60, true},
        // A clock behind the file system's (another computer's share).
        {"in the future", -60 * 60, false},
    };
    const std::string leftover = ".pelorix-12ab.tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIn("out", leftover, "data");
        writeIn("src", "a.dxf", "contents of a\n");
        // The run's clock this many seconds after the real present.
        now.msSinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() +
                           c.secondsFromNow * 1000;
        EXPECT_EQ(engine.runCopy(), 0) << engine.errorReport();
        EXPECT_EQ(existsIn("out", leftover), !c.removed);
    }
}

} // namespace stale_temporaries_run_test
} // namespace core_test
