/*
 * Leaves by an exception, once colours are reset and the screen cleared.
 */
#include "console/return_to_dos.h"

namespace console {

void returnToDos(Console& console, int exitCode) {
  console.selectColours(7, 0);
  console.screen().clear();
  throw platform::ProgramEnd{exitCode};
}

}  // namespace console
