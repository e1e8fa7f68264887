#pragma once
// The kinds of output a host port can stand for, each opened as a PortStream.

#include <string>

#include "platform/devices.h"

namespace platform {

PortOpen openDiscardTarget();
// Appends, creating the file when it is not there yet.
PortOpen openFileTarget(const std::string& path);
// Opened without blocking, so a printer that does not answer times out after `timeoutMs`.
PortOpen openDeviceTarget(const std::string& path, int timeoutMs);
// Feeds the output to `/bin/sh -c command`, started with the first output that would leave
// a mark on paper; it must take each write within `timeoutMs` and end within `timeoutMs`
// of the close.
PortOpen openCommandTarget(const std::string& command, int timeoutMs);

}  // namespace platform
