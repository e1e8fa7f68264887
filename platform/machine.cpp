#include "platform/machine.h"

namespace platform {
namespace {

// As DOS closes a program's files when it ends: whatever the program changed on a disk is
// on the disk now, however it ended. A change that could not be written is kept by the
// drive for the lines after the run.
struct DisksWrittenAtEnd {
  Dos& dos;
  ~DisksWrittenAtEnd() { (void)dos.handOverDisks(); }
};

}  // namespace

ProgramEnd runProgram(const Program& program, Machine& machine, const std::string& commandTail) {
  const DisksWrittenAtEnd atEnd{machine.dos};
  try {
    return ProgramEnd{program(machine, commandTail), {}};
  } catch (const ProgramEnd& end) {
    return end;
  }
}

}  // namespace platform
