/*
 * Sends one datagram to a Unix socket named by the environment or by the caller, and reports
 * failures as errno values.
 */
#include "platform/linux/service_notify.h"

#include "platform/linux/descriptor.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace platform
{

int notifyServiceManager(const QByteArray& message)
{
    const QByteArray address = qgetenv("NOTIFY_SOCKET");
    return address.isEmpty() ? 0 : notifyServiceManager(message, address);
}

int notifyServiceManager(const QByteArray& message, const QByteArray& socketAddress)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool abstract = socketAddress.startsWith('@');
    // An address that would fill sun_path is refused, so a path keeps its closing NUL from the
    // zeroed structure.
    if ((!abstract && !socketAddress.startsWith('/')) ||
        size_t(socketAddress.size()) >= sizeof address.sun_path)
        return EINVAL;
    std::memcpy(address.sun_path, socketAddress.constData(), size_t(socketAddress.size()));
    if (abstract)
        address.sun_path[0] = '\0'; // the name of an abstract socket begins with a NUL
    // Every byte within the length counts as part of an abstract name, so trailing zeros must stay
    // out of it.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + socketAddress.size());

    const Descriptor fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd.isOpen())
        return errno;
    if (::sendto(fd.get(), message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&address), length) < 0)
        return errno;
    return 0;
}

} // namespace platform
