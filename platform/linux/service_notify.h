#pragma once

#include <string_view>

namespace platform
{

// Tells the service manager that started us (systemd) about our state, on
// the datagram socket that $NOTIFY_SOCKET names: a path, or an abstract
// socket when it begins with "@". Returns 0 when the message was sent or
// when no service manager asked for it (NOTIFY_SOCKET unset), else the
// error code of what failed.
int notifyServiceManager(std::string_view message);
// The same for a given socket address, as NOTIFY_SOCKET would name it.
int notifyServiceManager(std::string_view message, std::string_view socketAddress);

} // namespace platform
