// A hidden run with failure messages and without a display writes its
// failures on standard error one line each, the names as the log writes
// them: a line break in a name cannot pass for the next failure, and a
// backslash of a name cannot pass for an escaped byte.

#include "e2e_fixture.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using e2e_test::ProgramTest;

namespace
{

TEST_F(ProgramTest, FailuresOnStandardErrorAreOneLineEachWithTheNamesEscaped)
{
    const QString missing = Path(QStringLiteral("no-such-destination"));
    StoreComplete(missing);
    QProcess& program = Start({QStringLiteral("/h"), QStringLiteral("/m")});
    ASSERT_TRUE(WaitReady(program));

    // Both made elsewhere and moved in at once, so that one run sees both.
    const QByteArray staging = QFile::encodeName(Path(QStringLiteral("staging")));
    ASSERT_EQ(mkdir(staging.constData(), 0755), 0);
    const QList<QByteArray> names{"a\nb\\c.dxf", "caf\xE9.dxf"};
    for (const QByteArray& name : names) {
        const int fd = ::open((staging + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const QByteArray source = QFile::encodeName(Source());
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const struct Removal {
        QByteArray folder;
        QList<QByteArray> names;
        ~Removal()
        {
            for (const QByteArray& name : names)
                ::unlink((folder + '/' + name).constData());
        }
    } removal{source, names};
    for (const QByteArray& name : names)
        ASSERT_EQ(::rename((staging + '/' + name).constData(), (source + '/' + name).constData()),
                  0);

    QByteArray errors;
    const auto failureLines = [&errors] {
        QList<QByteArray> found;
        for (const QByteArray& line : errors.split('\n')) {
            if (line.contains(" - W - "))
                found.append(line);
        }
        return found;
    };
    EXPECT_TRUE(Eventually([&] {
        errors += program.readAllStandardError();
        return failureLines().size() >= 2;
    })) << errors.constData();
    program.terminate();
    ASSERT_TRUE(Finished(program));
    errors += program.readAllStandardError();

    // A run that began between the two renames fails the first file once
    // more in the next: each failure is the same line again.
    QList<QByteArray> lines = failureLines();
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const QByteArray folder = QFile::encodeName(missing);
    ASSERT_EQ(lines.size(), 2) << errors.constData();
    EXPECT_TRUE(lines[0].startsWith("Pelorix: ")) << lines[0].constData();
    EXPECT_TRUE(lines[0].endsWith(" - W - " + folder + "/a\\x0Ab\\\\c.dxf"))
        << lines[0].constData();
    EXPECT_TRUE(lines[1].startsWith("Pelorix: ")) << lines[1].constData();
    EXPECT_TRUE(lines[1].endsWith(" - W - " + folder + "/caf\\xE9.dxf")) << lines[1].constData();
    for (const QByteArray& line : errors.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("Pelorix: ")) << line.constData();
    EXPECT_EQ(QString::fromUtf8(errors).toUtf8(), errors) << "standard error stays UTF-8";
}

} // namespace
