#pragma once
// INSTALL, the script-driven installer, with this product's script built in.

#include <string>

#include "install/interpreter.h"
#include "platform/machine.h"

namespace install {

// The program: 0 on every path, as on the PC (runInstaller).
int run(platform::Machine& machine, const std::string& commandTail);
// The same run, telling how it ended, for unattended installations.
InstallEnding runToEnding(platform::Machine& machine, const std::string& commandTail);

}  // namespace install
