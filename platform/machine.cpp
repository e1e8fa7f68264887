#include "platform/machine.h"

namespace platform {

ProgramEnd runProgram(const Program& program, Machine& machine, const std::string& commandTail) {
  try {
    return ProgramEnd{program(machine, commandTail), {}};
  } catch (const ProgramEnd& end) {
    return end;
  }
}

}  // namespace platform
