#pragma once
// The list of printer makers, the first step of choosing a printer.

#include <cstdint>

#include "lptpick/lptpick_run.h"

namespace lptpick {

// The chosen maker's number. Esc gives up and does not return.
int16_t pickMaker(LptpickRun& run);

}  // namespace lptpick
