#pragma once
// Running a command line as a user would and taking what it says, for tests of the tools'
// own programs.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tools::test_support {

struct CommandOutput {
  int status;          // the exit status, -1 when a signal ended it
  std::string output;  // standard output, then standard error
};

inline CommandOutput runCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  return CommandOutput{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace tools::test_support
