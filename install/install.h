#pragma once
// INSTALL, the script-driven installer, with this product's script built in.

#include <string>

#include "platform/machine.h"

namespace install {

int run(platform::Machine& machine, const std::string& commandTail);

}  // namespace install
