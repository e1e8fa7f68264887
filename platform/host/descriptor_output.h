#pragma once
// Writing printer output to a host descriptor: partial progress is reported, a reader
// that has gone away is an error instead of a SIGPIPE that would end the program, and a
// non-blocking descriptor that stays full gives a time-out instead of a hang.

#include <string_view>

#include "platform/devices.h"
#include "platform/host/host_wait.h"

namespace platform {

// Writes all of `bytes`, waiting at most the port's time-out each time the descriptor is
// full.
PortWrite writeToDescriptor(int fd, std::string_view bytes, const PortWaits& waits);

// Closes the descriptor; a failure to flush (EIO on a device) becomes its condition.
PrinterCondition closeDescriptor(int fd);

}  // namespace platform
