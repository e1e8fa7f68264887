/*
 * Closes the program from a finished window: the prompt overwrites a border row, then a key or the
 * timeout leads to DOS.
 */
#include "lptpick/program_end.h"

#include <string>

#include "console/console.h"
#include "console/frame.h"

namespace lptpick {

void endProgram(LptpickRun& run, int borderRow, float seconds) {
  std::string text(1, '\xAF');
  text += " press any key ";
  text += '\xAE';
  console::printCentred(run.console, borderRow, 40, text);
  console::waitKeyOrTimeout(run.console, seconds);
  console::returnToDos(run.console);
}

}  // namespace lptpick
