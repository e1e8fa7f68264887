/*
 * Fills spawn attributes so that a child starts with default signal actions and nothing blocked.
 */
#include "platform/host/spawn_signals.h"

#include <csignal>

namespace platform {

void setDefaultSignals(posix_spawnattr_t& attributes) {
  sigset_t signals;
  sigfillset(&signals);
  sigdelset(&signals, SIGKILL);
  sigdelset(&signals, SIGSTOP);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  // Without these flags posix_spawn would ignore both sets.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace platform
