// The real program beside a writer that opens its file, appends a chunk and
// closes it again, pausing between chunks for less than the quiet a file
// needs before it moves. Whatever moment of the settle timers a pause ends
// in, the destination finally holds the one whole file, every chunk in
// order, never a later part alone. The program runs as our own user and,
// when we are root, as nobody, beside a writer of another user (ours).

#include "e2e_fixture.h"

#include "support/writer_process.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using e2e_test::ProgramTest;

namespace
{

struct Sequence {
    const char* name;
    // The pauses between two chunks.
    std::vector<int> pausesMs;
};

// The longest pause stays 150 ms short of the quiet time, so that a loaded
// machine's late wake-up cannot make it a pause after which the file may
// rightly move.
const Sequence kSequences[] = {
    {"pause-600.dxf", {600, 600, 600}},
    {"pause-700.dxf", {700, 700, 700}},
    {"pause-1100.dxf", {1100, 1100}},
    {"mixed.dxf", {300, 1100, 600, 700, 1000}},
};
constexpr int kChunkBytes = 10000;

enum class ProgramUser { Own, Nobody };

void PrintTo(ProgramUser user, std::ostream* out)
{
    *out << (user == ProgramUser::Own ? "the program as our own user" : "the program as nobody");
}

class ChunkedWriterTest : public ProgramTest, public ::testing::WithParamInterface<ProgramUser>
{
protected:
    // Lets the program's user, and any other, write in the test's folders.
    void ShareFolders() const
    {
        for (const char* name :
             {"", "home", "config", "runtime", "state", "src", "out", "notify", "config/RZ.ini"})
            QFile::setPermissions(Path(QLatin1String(name)), QFileDevice::Permissions(0x7777));
    }
    void WriteInChunks(const Sequence& sequence);
};

void ChunkedWriterTest::WriteInChunks(const Sequence& sequence)
{
    const QString name = QLatin1String(sequence.name);
    const QString path = Source() + QLatin1Char('/') + name;
    WriterProcess writer; // starts its chunks at 'a'
    QByteArray written;
    int inDestinationBeforeChunk = -1;
    qint64 longestPauseMs = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 dueMs = 0;
    qint64 closedAtMs = 0;
    for (size_t chunk = 0; chunk <= sequence.pausesMs.size(); ++chunk) {
        if (chunk > 0) {
            // Paced by the clock, so that the writer's own steps do not
            // lengthen the pauses.
            dueMs += sequence.pausesMs[chunk - 1];
            QTest::qWait(int(std::max<qint64>(0, dueMs - clock.elapsed())));
        }
        if (inDestinationBeforeChunk < 0 && InDestination(name))
            inDestinationBeforeChunk = int(chunk);
        const qint64 openedAtMs = clock.elapsed();
        if (chunk > 0)
            longestPauseMs = std::max(longestPauseMs, openedAtMs - closedAtMs);
        Do(writer, QStringLiteral("open-write ") + path);
        Do(writer, QStringLiteral("write %1").arg(kChunkBytes));
        Do(writer, QStringLiteral("close"));
        closedAtMs = clock.elapsed();
        written += QByteArray(kChunkBytes, char('a' + chunk));
    }
    // Once the source is gone no later part can come: the destination has
    // what it keeps.
    ASSERT_TRUE(Eventually([&] { return !InSource(name); }));
    const QByteArray arrived = Contents(Destination() + QLatin1Char('/') + name);
    EXPECT_TRUE(arrived == written)
        << "the destination holds " << arrived.size() << " of " << written.size()
        << " bytes, from chunk '" << (arrived.isEmpty() ? '-' : arrived.front()) << "'"
        << (inDestinationBeforeChunk >= 0
                ? "; a copy was there before chunk " + std::to_string(inDestinationBeforeChunk)
                : std::string())
        << "; longest pause " << longestPauseMs << " ms";
}

TEST_P(ChunkedWriterTest, EveryChunkArrivesInTheOneFile)
{
    const bool asNobody = GetParam() == ProgramUser::Nobody;
    if (asNobody && !RunningAsRoot())
        GTEST_SKIP() << "only root can run the program as another user";
    StoreComplete();
    if (asNobody)
        ShareFolders();
    QProcess& program =
        asNobody ? Start({QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                          QStringLiteral("--clear-groups"), QStringLiteral(PELORIX_BINARY),
                          QStringLiteral("/h")},
                         QStringLiteral("setpriv"))
                 : Start({QStringLiteral("/h")});
    ASSERT_TRUE(WaitReady(program)) << program.readAllStandardError().constData();
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        ASSERT_NO_FATAL_FAILURE(WriteInChunks(sequence));
    }
}

INSTANTIATE_TEST_SUITE_P(Users, ChunkedWriterTest,
                         ::testing::Values(ProgramUser::Own, ProgramUser::Nobody),
                         [](const ::testing::TestParamInfo<ProgramUser>& info) {
                             return info.param == ProgramUser::Own ? "OwnUser" : "Nobody";
                         });

} // namespace
