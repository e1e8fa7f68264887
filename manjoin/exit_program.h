#pragma once
// The one way out of MANJOIN: light grey on black, a clear screen, back to DOS.

#include "console/console.h"

namespace manjoin {

[[noreturn]] void exitProgram(console::Console& console, int exitCode = 0);

}  // namespace manjoin
