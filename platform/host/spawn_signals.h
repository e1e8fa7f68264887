#pragma once
// Children start with the signal handling of a fresh process, whatever the terminal has
// set up for itself (handlers, blocked signals, ignored SIGPIPE).

#include <spawn.h>

namespace platform {

void setDefaultSignals(posix_spawnattr_t& attributes);

}  // namespace platform
