#include "lptpick/program_end.h"

#include <string>

#include "console/frame.h"

namespace lptpick {

void returnToDos(LptpickRun& run) {
  run.console.selectColours(7, 0);
  run.screen().clear();
  throw platform::ProgramEnd{0};
}

void endProgram(LptpickRun& run, int borderRow, float seconds) {
  std::string text(1, '\xAF');
  text += " press any key ";
  text += '\xAE';
  console::printCentred(run.console, borderRow, 40, text);
  console::waitKeyOrTimeout(run.console, seconds);
  returnToDos(run);
}

}  // namespace lptpick
