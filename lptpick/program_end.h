#pragma once
// The ways LPTPICK ends: the common ending with its "press any key" wait, and the plain
// return to DOS that every ending finishes with.

#include "lptpick/lptpick_run.h"

namespace lptpick {

inline constexpr float EXIT_WAIT_SECONDS = 5;

// Light grey on black, a clear screen, and the end of the program.
[[noreturn]] void returnToDos(LptpickRun& run);

// "» press any key «" on the window's bottom border row, a wait, then returnToDos.
[[noreturn]] void endProgram(LptpickRun& run, int borderRow, float seconds);

}  // namespace lptpick
