#pragma once
// A command run through the shell as a user would run it, for tests of programs as they
// are started: its exit status and everything it wrote to either stream.

#include <string>

namespace platform {

struct CommandRun {
  int status;  // the exit status; -1 when a signal ended it
  std::string output;
};

CommandRun runCommand(const std::string& command);

}  // namespace platform
