#pragma once
// LPTPICK, the graphics-printer configuration utility: the user picks a maker and a model
// from PRINTERS.DAT, and the model's driver is recorded for a printer port in ZORTA.EXE.

#include <string>

#include "platform/machine.h"

namespace lptpick {

// Takes no arguments; works on the current directory.
int run(platform::Machine& machine, const std::string& commandTail);

}  // namespace lptpick
