#pragma once
// Starting a host program as a child and waiting for it to end, with its exit status as
// the DOS exit word.

#include <string>
#include <vector>

#include "platform/exec.h"
#include "platform/host/host_config.h"
#include "platform/host/host_wait.h"

namespace platform {

struct ChildLaunch {
  std::string program;                 // host path of the executable
  std::vector<std::string> arguments;  // argv[1] onwards, UTF-8
  Environment environment;
  std::string directory;  // the child's working directory
};

// Low byte the exit code and high byte 0 when the child exits; high byte 1 (and low byte
// 0) when a signal ended it, as DOS reports a program that Ctrl-C stopped. A child that
// cannot start gives a DOS error instead. The wait keeps `watch` (when given); when the
// watch ends it (a signal from outside ends the run), the child is ended before the run is.
// Ctrl-C typed while the child has the terminal is the child's alone: the terminal's
// signal relay lets it pass by the waiting parent.
ExecResult runChild(const ChildLaunch& launch, WaitWatch* watch = nullptr);

// The DOS error for a start that failed with this errno.
DosError dosErrorForSpawn(int error);

// A child's argument and environment lists as posix_spawn and exec take them: pointers into
// texts the caller keeps alive until the child has started, the list ending in a null.
// "NAME=value", one a variable, in the environment's order.
std::vector<std::string> environmentEntries(const Environment& environment);
// Pointers into `texts` (which must not change while they are used), then a null pointer.
std::vector<char*> nullTerminated(std::vector<std::string>& texts);

}  // namespace platform
