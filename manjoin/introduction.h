#pragma once
// The introduction screen: what MANJOIN does, then W to go on or Esc to leave.

#include "console/console.h"

namespace manjoin {

// Returns when the user pressed W; Esc ends the program.
void showIntroduction(console::Console& console);

}  // namespace manjoin
