// Telling a service manager our state on its datagram socket, as systemd
// listens on it: a socket path, or an abstract name beginning with "@".

#include "e2e/notify_socket.h"
#include "platform/linux/service_notify.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace service_notify_test
{

TEST(ServiceNotify, ReachesPathAndAbstractSockets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Abstract names do not live in the temporary folder, so the process id keeps test runs side
    // by side from taking the same one.
    const QByteArray addresses[] = {
        QFile::encodeName(dir.filePath(QStringLiteral("notify"))),
        "@pelorix-test-" + QByteArray::number(::getpid()),
    };
    for (const QByteArray& address : addresses) {
        SCOPED_TRACE(address.constData());
        e2e_test::NotifySocket socket(address);
        ASSERT_TRUE(socket.ok());
        EXPECT_EQ(platform::notifyServiceManager("READY=1", address.toStdString()), 0);
        // The process id is given along with the text, so the check covers who sent the message
        // too.
        EXPECT_TRUE(socket.received(::getpid(), "READY=1"));
    }
}

TEST(ServiceNotify, SaysWhyAMessageCouldNotBeSent)
{
    QTemporaryDir dir;
    // The first address starts with neither "/" nor "@". The last two are well formed but have no
    // listener: a missing socket file gives ENOENT, an unbound abstract name ECONNREFUSED.
    const struct {
        QByteArray address;
        int error;
    } cases[] = {
        {"relative/notify", EINVAL},
        {"/" + QByteArray(200, 'x'), EINVAL}, // longer than a socket path may be
        {QFile::encodeName(dir.filePath(QStringLiteral("nobody-listens"))), ENOENT},
        {"@pelorix-test-nobody-listens", ECONNREFUSED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.constData());
        EXPECT_EQ(platform::notifyServiceManager("READY=1", c.address.toStdString()), c.error);
    }
}

TEST(ServiceNotify, WithoutAServiceManagerThereIsNothingToDo)
{
    // The test may itself run under a service manager, so the variable is taken away for the call
    // and put back for later tests.
    const QByteArray saved = qgetenv("NOTIFY_SOCKET");
    qunsetenv("NOTIFY_SOCKET");
    EXPECT_EQ(platform::notifyServiceManager("READY=1"), 0);
    if (!saved.isEmpty())
        qputenv("NOTIFY_SOCKET", saved);
}

} // namespace service_notify_test
