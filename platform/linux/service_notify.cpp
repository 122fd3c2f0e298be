/*
 * Sends one datagram per call: the one-argument form takes the address from the environment and
 * hands it to the other, which checks it, builds the socket address and returns an errno value on
 * failure.
 */
#include "platform/linux/service_notify.h"

#include "platform/linux/descriptor.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace platform
{

int notifyServiceManager(std::string_view message)
{
    const char* address = std::getenv("NOTIFY_SOCKET");
    return !address || !*address ? 0 : notifyServiceManager(message, address);
}

int notifyServiceManager(std::string_view message, std::string_view socketAddress)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool abstract = socketAddress.starts_with('@');
    // An empty address ends here too, as it begins with neither character. A length equal to
    // sun_path is refused, so a path keeps a closing NUL from the zeroed struct.
    if ((!abstract && !socketAddress.starts_with('/')) ||
        socketAddress.size() >= sizeof address.sun_path)
        return EINVAL;
    std::memcpy(address.sun_path, socketAddress.data(), socketAddress.size());
    if (abstract)
        address.sun_path[0] = '\0'; // the name of an abstract socket begins with a NUL
    // An abstract name ends where this length says, not at a NUL, so counting the unused zeros
    // would name another socket.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + socketAddress.size());

    const Descriptor fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd.isOpen())
        return errno;
    if (::sendto(fd.get(), message.data(), message.size(), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&address), length) < 0)
        return errno;
    return 0;
}

} // namespace platform
