/*
 * Builds a run whose reader calls back into it through this, so the run must stay at its address
 * while the reader is used.
 */
#include "install/install_run.h"

namespace install {

InstallRun::InstallRun(platform::Machine& machine, const ScriptImage& image)
    : machine(machine), image(image), screen(machine.screen),
      reader(
          image,
          [this](std::string_view stored) {
            // Plain machine would name the constructor's parameter, which is not captured.
            return substituteVariables(stored, variables, this->machine.dos.currentPath());
          },
          [this](char mark) {
            screen.setColours(15, 1);
            screen.writeAt(1, platform::SCREEN_ROWS, std::string(1, mark));
          }) {}

}  // namespace install
