#pragma once
// LPTPICK, the graphics-printer configuration utility: the user picks a maker and a model
// from PRINTERS.DAT, and the model's driver is recorded for a printer port in ZORTA.EXE.

#include <string>

#include "console/colour_scheme.h"
#include "platform/machine.h"

namespace lptpick {

// Takes no arguments; works on the current directory.
int run(platform::Machine& machine, const std::string& commandTail);

// The colours LPTPICK draws with: a settings block whose normalFore is 0 sets no colours,
// and LPTPICK then uses its own, keeping the block's normalBack.
console::ColourScheme screenColours(const console::ColourScheme& read);

}  // namespace lptpick
