// Races between a copy's steps that no test could time: the Linux copy
// calls a step hook at named points, and the test does a real action on
// the real files there. The run must then refuse the copy with its reason,
// delete no source, and leave nothing half-written at the target.
#include "copy_run_fixture.h"

#include "platform/linux/system_error.h"

#include <QFile>

#include <functional>
#include <unistd.h>

namespace copy_races_test
{

const QByteArray kA = "contents of a, long enough to be cut short\n";
const QByteArray kB = "contents of b\n";
const QByteArray kReplacement = "another file that took a's name\n";

struct RaceCase {
    const char* name;
    platform::CopyStep step;
    // The real action at that step, in a copy of a.dxf.
    std::function<void(const platform::CopyStepPlace&)> action;
    int reason;
    // What a.dxf holds in the source folder afterwards.
    QByteArray sourceAfter;
};

class CopyRaceTest : public CopyRunTest
{
};

TEST_F(CopyRaceTest, ARaceBetweenTheCopysStepsRefusesTheCopyAndKeepsTheSource)
{
    const RaceCase cases[] = {
        {"the source replaced between the look at its name and its open",
         platform::CopyStep::SourceLookedUp,
         [this](const platform::CopyStepPlace&) {
             write(path("src/.incoming"), kReplacement);
             ASSERT_EQ(::rename(QFile::encodeName(path("src/.incoming")).constData(),
                                QFile::encodeName(path("src/a.dxf")).constData()),
                       0);
         },
         platform::kErrReplacedBeforeCopy, kReplacement},
        {"the written copy cut short before its size is checked", platform::CopyStep::DataCopied,
         [](const platform::CopyStepPlace& place) {
             ASSERT_EQ(::truncate(place.temporary.c_str(), 5), 0);
         },
         platform::kErrShortCopy, kA},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clearDestinations();
        for (const char* folder : {"src", "out"}) {
            for (const QString& name : namesIn(folder))
                ASSERT_TRUE(QFile::remove(path(folder) + QLatin1Char('/') + name));
        }
        writeIn("src", QStringLiteral("a.dxf"), kA);
        writeIn("src", QStringLiteral("b.dxf"), kB);
        engine.addDestination(enginePath(path("out")), "dxf");
        int acted = 0;
        system.files().setStepHook(
            [&](platform::CopyStep step, const platform::CopyStepPlace& place) {
                if (step == c.step && place.source.ends_with("/a.dxf") && acted++ == 0)
                    c.action(place);
            });

        EXPECT_EQ(engine.runCopy(), 1);
        system.files().setStepHook({});
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(text(engine.errorReport()), QStringLiteral("\n") +
                                                  text(engine.errorText(c.reason)) +
                                                  QStringLiteral("- W - ") + path("out/a.dxf"));
        EXPECT_TRUE(logText().contains(path("out/a.dxf") + QStringLiteral("=wasn't copy")));
        // No source deleted, nothing half-written at the target; the other
        // file moved as usual.
        EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), c.sourceAfter);
        EXPECT_EQ(namesIn("out"), QStringList{QStringLiteral("b.dxf")});
        EXPECT_EQ(readIn("out", QStringLiteral("b.dxf")), kB);
        EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("a.dxf")});
    }
}

} // namespace copy_races_test
