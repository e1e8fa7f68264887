#pragma once
// Running another program from the script, directly or through the command interpreter.

#include <string_view>

#include "install/install_run.h"

namespace install {

// Starts the program the text names and waits for it; its exit word goes to
// `lastExitCode`. A program that cannot be started is shown in its panel: retry starts it
// again, any other answer quits.
void runProgram(InstallRun& run, std::string_view text, bool throughShell);

}  // namespace install
