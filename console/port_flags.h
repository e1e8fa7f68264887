#pragma once
// One flag for each of the printer ports LPT1-LPT3.

#include <array>

#include "console/flag.h"

namespace console {

// Indexed by the port's number, 1 to 3; entry 0 is never used. Deliberately 1-based, as
// the tools' tables were: the digit a user types for a port, and the number in a port's
// name, index it as they stand.
using PortFlags = std::array<Flag, 4>;

}  // namespace console
