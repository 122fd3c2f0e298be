// The run asks a writer check before it copies a listed file and again
// before it deletes one it holds no lease on: a file that is not ready
// (a writer may still be at work on it, or it changed too recently) is
// neither copied nor deleted, and is no failure. A writer that opens a
// file while the run holds its lease breaks the lease: the run gives that
// file up.
#include "copy_run_fixture.h"

#include "engine/writer_check.h"
#include "platform/linux/system_error.h"
#include "support/lease_breaking.h"
#include "support/wait_until.h"
#include "support/writer_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QSet>

#include <atomic>
#include <chrono>
#include <thread>

namespace writer_check_test
{

const QByteArray kA = "contents of a\n";
const QByteArray kB = "contents of b\n";

// Answers from a table of paths that the test changes as it likes.
class WritersFromTable : public WriterCheck
{
public:
    SourceReadiness readiness(const std::filesystem::path& file, const FileIdentity&,
                              bool leaseHeld) override
    {
        const QString path = text(file);
        asked.append(leaseHeld ? path + QStringLiteral(" (leased)") : path);
        return answers.value(path, SourceReadiness::Ready);
    }
    void noteBeingWritten(const std::filesystem::path& path) override
    {
        givenUp.append(text(path));
    }
    QMap<QString, SourceReadiness> answers;
    QStringList asked;
    QStringList givenUp;
};

class WriterCheckTest : public CopyRunTest
{
protected:
    void SetUp() override
    {
        CopyRunTest::SetUp();
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("out2")));
        engine.setWriterCheck(&writers);
    }
    WritersFromTable writers;
};

TEST_F(WriterCheckTest, AFileThatIsNotReadyGoesNowhereIsNoFailureAndTheOthersMove)
{
    for (const SourceReadiness answer :
         {SourceReadiness::BeingWritten, SourceReadiness::NotQuietYet}) {
        SCOPED_TRACE(int(answer));
        writeIn("src", QStringLiteral("a.dxf"), kA);
        writeIn("src", QStringLiteral("b.dxf"), kB);
        engine.setBackupFolder(enginePath(path("bak")));
        engine.setBackupSwitch(1);
        engine.clearDestinations();
        engine.addDestination(enginePath(path("out")), "dxf");
        engine.addDestination(enginePath(path("out2")), "dxf");
        writers.answers.insert(path("src/a.dxf"), answer);

        EXPECT_EQ(engine.runCopy(), 0);
        EXPECT_EQ(engine.waitingCount(), 1);
        EXPECT_EQ(engine.beingWrittenCount(), answer == SourceReadiness::BeingWritten ? 1 : 0);
        EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);
        for (const char* folder : {"out", "out2", "bak"}) {
            SCOPED_TRACE(folder);
            EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("b.dxf")});
        }
        EXPECT_EQ(namesIn("src"), QStringList{QStringLiteral("a.dxf")});
        EXPECT_FALSE(QFile::exists(logPath())) << "nothing failed";

        // Once it is ready the file moves.
        writers.answers.clear();
        EXPECT_EQ(engine.runCopy(), 0);
        EXPECT_EQ(engine.waitingCount(), 0);
        EXPECT_TRUE(namesIn("src").isEmpty());
        EXPECT_EQ(readIn("out2", QStringLiteral("a.dxf")), kA);
        for (const char* folder : {"out", "out2", "bak"})
            QFile::remove(path(folder) + QStringLiteral("/a.dxf"));
        QFile::remove(path("out/b.dxf"));
        QFile::remove(path("out2/b.dxf"));
        QFile::remove(path("bak/b.dxf"));
    }
}

TEST_F(WriterCheckTest, AWriterThatOpensTheFileDuringTheRunBreaksTheLeaseAndTheFileStays)
{
    // The writer opens a.dxf while the run holds its lease, and its open
    // waits until the run gives the lease up. The run (on a thread of the
    // test's, as the window runs it) is held at the moment the writer
    // comes until the kernel breaks the lease.
    struct Case {
        const char* name;
        bool duringBackup; // else once its copies are made
        bool copied;       // into bak, out and out2
    };
    const Case cases[] = {
        {"during its backup copy, which comes before any destination copy", true, false},
        {"after its copies, when the missing folder's failure is logged", false, true},
    };
    const QString source = path("src/a.dxf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"src", "out", "out2", "bak"}) {
            for (const QString& name : namesIn(folder))
                ASSERT_TRUE(QFile::remove(path(folder) + QLatin1Char('/') + name));
        }
        writers.givenUp.clear();
        writeIn("src", QStringLiteral("a.dxf"), kA);
        writeIn("src", QStringLiteral("b.txt"), kB);
        engine.setBackupFolder(enginePath(path("bak")));
        engine.setBackupSwitch(1);
        engine.clearDestinations();
        engine.addDestination(enginePath(path("out")), "dxf");
        engine.addDestination(enginePath(path("missing")), "txt");
        engine.addDestination(enginePath(path("out2")), "dxf");

        WriterProcess writer;
        // 1: the run waits where the writer comes; 2: the writer's open
        // waits for the lease.
        std::atomic<int> stage = 0;
        const auto writerComes = [&stage] {
            int expected = 0;
            if (!stage.compare_exchange_strong(expected, 1))
                return;
            const QDeadlineTimer deadline(20000);
            while (stage != 2 && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        system.files().setStepHook(
            [&](platform::CopyStep step, const platform::CopyStepPlace& place) {
                if (c.duringBackup && step == platform::CopyStep::DataCopied &&
                    place.source.ends_with("/a.dxf"))
                    writerComes();
            });
        clock = [&] {
            if (!c.duringBackup)
                writerComes();
            return localTimeOf(now);
        };
        std::int32_t failures = -1;
        std::thread run([&] { failures = engine.runCopy(); });
        EXPECT_TRUE(WaitUntil([&] { return stage == 1; }));
        writer.Send(QStringLiteral("open-write ") + source);
        EXPECT_TRUE(WaitUntil([&] { return LeaseBreaking(source); }));
        stage = 2;
        run.join();
        system.files().setStepHook({});
        clock = [this] { return localTimeOf(now); };

        EXPECT_EQ(failures, 1) << "only the missing folder failed";
        ASSERT_TRUE(writer.Await()) << "the writer's open went on once the lease was given up";
        EXPECT_EQ(engine.waitingCount(), 1);
        EXPECT_EQ(engine.beingWrittenCount(), 1);
        EXPECT_EQ(writers.givenUp, QStringList{source});
        for (const char* folder : {"bak", "out", "out2"}) {
            SCOPED_TRACE(folder);
            if (c.copied)
                EXPECT_EQ(readIn(folder, QStringLiteral("a.dxf")), kA) << "a copy made is whole";
            else
                EXPECT_FALSE(existsIn(folder, QStringLiteral("a.dxf"))) << "no copy once it came";
        }
        EXPECT_EQ(readIn("src", QStringLiteral("a.dxf")), kA);

        // What the writer writes is not lost: the file moves whole once it
        // closes.
        ASSERT_TRUE(writer.Do(QStringLiteral("write 1000")));
        ASSERT_TRUE(writer.Do(QStringLiteral("close")));
        EXPECT_EQ(engine.runCopy(), 1) << "b.txt's folder is still missing";
        for (const char* folder : {"bak", "out", "out2"})
            EXPECT_EQ(readIn(folder, QStringLiteral("a.dxf")).size(), kA.size() + 1000) << folder;
        EXPECT_FALSE(namesIn("src").contains(QStringLiteral("a.dxf")));
    }
}

TEST_F(WriterCheckTest, AFileUnderTheLeaseIsAskedOnlyOnce)
{
    writeIn("src", QStringLiteral("a.dxf"), kA);
    engine.addDestination(enginePath(path("out")), "dxf");
    engine.addDestination(enginePath(path("out2")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0);
    // As the owner (or root) the run always has the lease on a local file.
    EXPECT_EQ(writers.asked, QStringList{path("src/a.dxf") + QStringLiteral(" (leased)")});
}

TEST_F(WriterCheckTest, NoCheckAndACheckThatSeesNoWriterChangeNothing)
{
    for (const bool withCheck : {false, true}) {
        SCOPED_TRACE(withCheck ? "check without writers" : "no check");
        engine.setWriterCheck(withCheck ? &writers : nullptr);
        writeIn("src", QStringLiteral("a.dxf"), kA);
        engine.clearDestinations();
        engine.addDestination(enginePath(path("out")), "dxf");
        EXPECT_EQ(engine.runCopy(), 0);
        EXPECT_TRUE(namesIn("src").isEmpty());
        EXPECT_EQ(readIn("out", QStringLiteral("a.dxf")), kA);
    }
}

} // namespace writer_check_test
