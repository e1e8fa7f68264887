/*
 * Wires the virtual parts into one machine and turns each way a program can stop into a
 * RunOutcome. Screen, keys and clock carry over from one run to the next.
 */
#include "platform/virtual/virtual_machine.h"

#include "platform/runtime_failure.h"

namespace platform {

// Members are built in the order the class declares them, so the clock exists before the parts
// that use it, and the machine comes last.
VirtualMachine::VirtualMachine(DosConfig dos, bool monochrome)
    : keys_(clock_), keyboard_(keys_), speaker_(clock_), bios_(monochrome), dos_(std::move(dos), devices_, clock_),
      machine_(screen_, keyboard_, clock_, speaker_, bios_, dos_, devices_, exec_) {
  if (monochrome) screen_.setCursorShape(CursorShape{11, 12});
  exec_.attach(machine_);
  // Added before callers can add theirs, so port faults have cleared when later listeners hear of
  // the key.
  keys_.addKeyListener([this](KeyEvent) { devices_.keyPressed(); });
  screen_.setBellHandler([this] { speaker_.bell(); });
}

std::unique_ptr<VirtualMachine> VirtualMachine::onDirectory(const std::string& hostDirectory, bool monochrome) {
  DosConfig config;
  // Index 2 is drive C:, counting from A: as 0.
  config.drives[2] = DriveMapping{hostDirectory, "", std::nullopt};
  config.startDirectory = hostDirectory;
  return std::make_unique<VirtualMachine>(std::move(config), monochrome);
}

RunOutcome VirtualMachine::run(const Program& program, const std::string& commandTail) {
  RunOutcome outcome;
  try {
    outcome.exitCode = runProgram(program, machine_, commandTail).exitCode;
  } catch (const KeysExhausted&) {
    // The exit code stays at 0 here and for a failure, so callers must look at the end first.
    outcome.end = RunOutcome::End::KeysExhausted;
  } catch (const RuntimeFailure& failure) {
    outcome.end = RunOutcome::End::Failure;
    outcome.failure = failure.report();
  }
  return outcome;
}

}  // namespace platform
