#pragma once
// LPTPICK's common ending, with its "press any key" wait before the return to DOS.

#include "lptpick/lptpick_run.h"

namespace lptpick {

inline constexpr float EXIT_WAIT_SECONDS = 5;

// "» press any key «" on the window's bottom border row, a wait, then back to DOS.
[[noreturn]] void endProgram(LptpickRun& run, int borderRow, float seconds);

}  // namespace lptpick
