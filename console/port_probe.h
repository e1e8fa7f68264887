#pragma once
// Tells whether a printer port exists, so that the tools offer only ports there are.

#include <array>
#include <cstdint>

#include "console/flag.h"
#include "platform/machine.h"

namespace console {

// ARCLIST's flags, one for each of LPT1-LPT3 at indexes 1-3 (index 0 unused).
using PortFlags = std::array<Flag, 4>;

// Opens LPT`port` for output and closes it at once, writing nothing. Only "no such
// device" clears the flag; a port off line or out of paper still counts as there. The
// caller sets the flag to -1 first. `unused` is carried for the callers' sake only.
void probePrinterPort(platform::Machine& machine, int16_t port, int16_t unused, Flag& available);
void probePrinterPort(platform::Machine& machine, int16_t port, int16_t unused, PortFlags& available);

}  // namespace console
