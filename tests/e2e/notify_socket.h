#pragma once

// The service manager's side of the readiness protocol: a datagram socket
// that the program under test is told of in NOTIFY_SOCKET, and the
// messages it received with the process id of their sender.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace e2e_test
{

class NotifySocket
{
public:
    // Binds a socket at path, or an abstract one when path begins with "@".
    explicit NotifySocket(const QByteArray& path) : m_address(path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (path.startsWith('@'))
            address.sun_path[0] = '\0';
        const int on = 1;
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address),
                         socklen_t(offsetof(sockaddr_un, sun_path) + path.size())) == 0 &&
                  ::setsockopt(m_fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0;
    }
    ~NotifySocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;

    bool ok() const { return m_bound; }
    QByteArray address() const { return m_address; }

    // Whether process pid sent a datagram holding the line wanted.
    bool received(qint64 pid, const QByteArray& wanted)
    {
        readWaiting();
        for (const auto& [sender, message] : m_messages) {
            if (sender == pid && message.split('\n').contains(wanted))
                return true;
        }
        return false;
    }
    // Waits, serving events, until pid sent the line wanted.
    bool waitFor(qint64 pid, const QByteArray& wanted, int timeoutMs)
    {
        return QTest::qWaitFor([&] { return received(pid, wanted); }, timeoutMs);
    }

private:
    void readWaiting()
    {
        for (;;) {
            char data[4096];
            iovec part{data, sizeof data};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t length = ::recvmsg(m_fd, &message, 0);
            if (length < 0)
                return;
            qint64 sender = -1;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
                    ucred credentials{};
                    std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
                    sender = credentials.pid;
                }
            }
            m_messages.append({sender, QByteArray(data, int(length))});
        }
    }

    int m_fd = -1;
    bool m_bound = false;
    QByteArray m_address;
    QList<std::pair<qint64, QByteArray>> m_messages;
};

} // namespace e2e_test
