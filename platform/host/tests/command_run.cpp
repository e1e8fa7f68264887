/*
 * Runs a shell command through popen and gathers its output until end of file.
 */
#include "platform/host/tests/command_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace platform {

CommandRun runCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return CommandRun{-1, "cannot start: " + command};
  std::string output;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  // Closing the pipe before end of file could end the command by SIGPIPE.
  const int status = pclose(pipe);
  return CommandRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace platform
