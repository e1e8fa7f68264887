#pragma once
// Tells whether a printer port exists, so that the tools offer only ports there are.

#include <cstdint>

#include "console/port_flags.h"
#include "platform/machine.h"

namespace console {

// Opens LPT`port` for output and closes it at once, writing nothing. Only "no such
// device" clears the port's flag; a port off line or out of paper still counts as there.
// The caller sets the flag to -1 first.
void probePrinterPort(platform::Machine& machine, int16_t port, PortFlags& available);

// The tools' survey: LPT1 to LPT3 in turn, each flag set to -1 and the port probed.
void probePrinterPorts(platform::Machine& machine, PortFlags& present);

}  // namespace console
