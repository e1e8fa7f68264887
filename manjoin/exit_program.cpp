/*
 * Leaves by throwing ProgramEnd, after clearing in the colours selected first.
 */
#include "manjoin/exit_program.h"

namespace manjoin {

void exitProgram(console::Console& console, int exitCode) {
  console.selectColours(7, 0);
  console.screen().clear();
  throw platform::ProgramEnd{exitCode};
}

}  // namespace manjoin
