#pragma once
// DEMO: a framed screen that shows each key it reads, with its character and scan code,
// and ends on Esc. It exercises the machine end to end where no real program is needed.

#include <string>

#include "platform/machine.h"

namespace demo {

int run(platform::Machine& machine, const std::string& commandTail);

}  // namespace demo
