#pragma once
// Everything one INSTALL run owns: the machine it runs on, the script image, the
// variables, the interpreter's and the screen layer's state, the reader and the action
// log. Two runs in one process never share anything.

#include <string>

#include "install/image/script_image.h"
#include "install/image/script_reader.h"
#include "install/interpreter_state.h"
#include "install/screen/screen_layer.h"
#include "install/script_variables.h"
#include "platform/machine.h"

namespace install {

struct InstallRun {
  InstallRun(platform::Machine& machine, const ScriptImage& image);
  InstallRun(const InstallRun&) = delete;
  InstallRun& operator=(const InstallRun&) = delete;

  platform::Machine& machine;
  const ScriptImage& image;
  ScriptVariables variables;
  InterpreterState state;
  ScreenLayer screen;
  ScriptReader reader;
  LogState log;
  // What the panel shown last says, as one line: quitInstall leaves it on stderr once the
  // terminal is restored, when that panel's answer ends the run.
  std::string lastPanel;
};

}  // namespace install
