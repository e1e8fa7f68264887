#pragma once
// The one way out of each console tool: light grey on black, a clear screen, and back to
// DOS with the exit code.

#include "console/console.h"

namespace console {

[[noreturn]] void returnToDos(Console& console, int exitCode = 0);

}  // namespace console
