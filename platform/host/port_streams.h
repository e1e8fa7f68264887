#pragma once
// The kinds of output a host port can stand for, each opened as a PortStream.

#include <string>

#include "platform/devices.h"
#include "platform/host/host_wait.h"

namespace platform {

PortOpen openDiscardTarget();
// Appends, creating the file when it is not there yet.
PortOpen openFileTarget(const std::string& path);
// Opened without blocking, so a printer that does not answer times out.
PortOpen openDeviceTarget(const std::string& path, PortWaits waits);
// Feeds the output to `/bin/sh -c command`, started with the first output; it must take
// each write within the time-out and end within the time-out of the close.
PortOpen openCommandTarget(const std::string& command, PortWaits waits);

}  // namespace platform
