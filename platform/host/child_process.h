#pragma once
// Starting a host program as a child and waiting for it to end, with its exit status as
// the DOS exit word.

#include <string>
#include <vector>

#include "platform/exec.h"
#include "platform/host/host_config.h"

namespace platform {

struct ChildLaunch {
  std::string program;                 // host path of the executable
  std::vector<std::string> arguments;  // argv[1] onwards, UTF-8
  Environment environment;
  std::string directory;               // the child's working directory
};

// Low byte the exit code and high byte 0 when the child exits; high byte 1 (and low byte
// 0) when a signal ended it, as DOS reports a program that Ctrl-C stopped. A child that
// cannot start gives a DOS error instead.
ExecResult runChild(const ChildLaunch& launch);

// The DOS error for a start that failed with this errno.
DosError dosErrorForSpawn(int error);

}  // namespace platform
