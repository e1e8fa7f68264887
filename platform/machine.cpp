/*
 * Runs a program and gives its exit code, whether it was returned or thrown.
 */
#include "platform/machine.h"

namespace platform {

int runProgram(const Program& program, Machine& machine, const std::string& commandTail) {
  try {
    return program(machine, commandTail);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace platform
