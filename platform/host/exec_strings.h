#pragma once
// A child's argument and environment lists as posix_spawn and exec take them: pointers into
// texts the caller keeps alive until the child has started, the list ending in a null.

#include <string>
#include <vector>

#include "platform/host/host_config.h"

namespace platform {

// "NAME=value", one a variable, in the environment's order.
std::vector<std::string> environmentEntries(const Environment& environment);

// Pointers into `texts` (which must not change while they are used), then a null pointer.
std::vector<char*> nullTerminated(std::vector<std::string>& texts);

}  // namespace platform
