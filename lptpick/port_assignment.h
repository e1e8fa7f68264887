#pragma once
// Giving the chosen model's driver to a port: the several-ports screen when LPT2 or LPT3
// exists, the one-port question otherwise. Every recorded choice goes to disk at once.

#include <string>

#include "lptpick/lptpick_run.h"

namespace lptpick {

// Asks for a port and records the driver there. Returns only when the user wants another
// assignment; no, or Esc at the port prompt, ends the program.
void assignDriverToPort(LptpickRun& run, const std::string& chosenDriver);

// Asks whether LPT1 is to use the driver, records it on yes, and ends the program.
[[noreturn]] void confirmSinglePort(LptpickRun& run, const std::string& chosenDriver);

}  // namespace lptpick
