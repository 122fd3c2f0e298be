// The real program in a source folder that never settles: a log appended
// every 0.3 s, or a steady trickle of new files, never leaves the half second
// of quiet that a run waits for, yet dropped files still move while the
// changes go on, and every file arrives whole. The log itself is bound to a
// destination too, and opened and closed for every line, so only its
// changes tell that its writer is not done.

#include "e2e_fixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

using e2e_test::ProgramTest;

namespace
{

// The longest wait (10 s) and a generous margin.
constexpr int kWhileBusyMs = 30000;

class BusyFolderTest : public ProgramTest
{
protected:
    QString Target(const QString& name) const { return Destination() + QLatin1Char('/') + name; }
    bool ArrivedWhole(const QString& name, const QByteArray& data) const
    {
        return !InSource(name) && Contents(Target(name)) == data;
    }
};

TEST_F(BusyFolderTest, FilesDroppedBesideALogAppendedEveryThirdOfASecondStillMove)
{
    StoreComplete();
    ASSERT_TRUE(WaitReady(Start({QStringLiteral("/h")})));
    const QString log = QStringLiteral("log.dxf");
    QByteArray logged;
    QTimer appender;
    appender.setTimerType(Qt::PreciseTimer);
    appender.setInterval(300);
    QObject::connect(&appender, &QTimer::timeout, [&] {
        const QByteArray line = "line " + QByteArray::number(logged.count('\n')) + '\n';
        Write(Source() + QLatin1Char('/') + log, line, QIODevice::Append);
        logged += line;
    });
    appender.start();

    // Each drop waits out a wait of its own while the appends go on.
    for (const QString& name : {QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}) {
        const QByteArray data = "drawing " + name.toUtf8();
        Drop(name, data);
        QElapsedTimer waited;
        waited.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ArrivedWhole(name, data); }, kWhileBusyMs))
            << name.toStdString() << " not moved after " << waited.elapsed()
            << " ms of appends to the log";
    }

    appender.stop();
    ASSERT_TRUE(Eventually([&] { return !InSource(log); })) << "the log stays once quiet";
    const QByteArray arrived = Contents(Target(log));
    EXPECT_TRUE(arrived == logged)
        << "the destination's log holds " << arrived.count('\n') << " of " << logged.count('\n')
        << " lines, from \"" << arrived.left(arrived.indexOf('\n')).constData()
        << "\": moved while its writer was still at work";
}

TEST_F(BusyFolderTest, ASteadyTrickleOfNewFilesMovesWhileItLasts)
{
    StoreComplete();
    ASSERT_TRUE(WaitReady(Start({QStringLiteral("/h")})));
    constexpr int kPerSecond = 20;
    constexpr int kSeconds = 15; // beyond the longest wait, with a margin
    std::vector<std::pair<QString, QByteArray>> dropped;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kPerSecond * kSeconds; ++i) {
        // Paced by the clock, so that slow drops do not stretch the trickle.
        const qint64 dueMs = qint64(i) * 1000 / kPerSecond;
        QTest::qWait(int(std::max<qint64>(0, dueMs - clock.elapsed())));
        const QString name = QStringLiteral("t%1.dxf").arg(i, 3, 10, QLatin1Char('0'));
        const QByteArray data = name.toUtf8().repeated(100 + i);
        Drop(name, data);
        dropped.emplace_back(name, data);
    }
    const auto arrivedWhileTrickling =
        std::count_if(dropped.begin(), dropped.end(),
                      [this](const auto& file) { return InDestination(file.first); });
    EXPECT_GT(arrivedWhileTrickling, 0)
        << "no file moved during " << clock.elapsed() << " ms of the trickle";

    auto missing = [&] {
        return std::count_if(dropped.begin(), dropped.end(), [this](const auto& file) {
            return !ArrivedWhole(file.first, file.second);
        });
    };
    EXPECT_TRUE(Eventually([&] { return missing() == 0; }))
        << missing() << " of " << dropped.size() << " files not arrived whole";
}

} // namespace
