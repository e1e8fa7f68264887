#include "install/steps/control_flow.h"

#include <string>

#include "install/image/script_image.h"
#include "install/run_panels.h"
#include "install/steps/step_table.h"

namespace install {
namespace {

[[noreturn]] void stopOnDamagedTarget(InstallRun& run, int target) {
  showEngineNotice(run, "Install script damaged",
                   {"The install script sends INSTALL from step " + std::to_string(run.state.programCounter) + " to " +
                        std::to_string(target) + ",",
                    "which is not a step of the script. INSTALL cannot go on",
                    "with this installation; please use another copy of INSTALL."},
                   "Press any key to quit");
  quitInstall(run);
}

// Below the depth limit: keep the calling instruction's pc and go.
void callTarget(InstallRun& run, int target) {
  auto& state = run.state;
  state.returnSlots[static_cast<size_t>(state.callDepth++)] = state.programCounter;
  jumpTo(run, target);
}

// The whole exit word is compared, its high byte too: deliberately, a program that ended
// abnormally never equals a value, so a script's test of its code cannot mistake it.
bool exitCodeHolds(uint16_t exitCode, uint8_t value, uint8_t mode) {
  switch (mode) {
    case 0: return exitCode == value;
    case 1: return exitCode <= value;
    case 2: return exitCode >= value;
    default: return false;
  }
}

void stepCall(InstallRun& run) { pushCallAndJump(run); }

// At depth 0 there is nothing to return to and the step does nothing, rather than stopping
// the script: deliberate, as the engine did; a script may run into a RETURN it did not
// call for, and the control-flow tests hold it to this.
void stepReturn(InstallRun& run) {
  auto& state = run.state;
  if (state.callDepth == 0) return;
  state.programCounter = state.returnSlots[static_cast<size_t>(state.callDepth - 1)];
  --state.callDepth;
}

void stepJumpIfKey(InstallRun& run) {
  const uint8_t key = run.reader.nextOperand();
  const int target = readTarget(run);
  if (run.state.lastKey == key) jumpTo(run, target);
}

// Below the depth limit all four operands are read whether or not the call is made.
void stepCallIfExitCode(InstallRun& run) {
  if (run.state.callDepth >= MAX_CALL_DEPTH) return;
  const int target = readTarget(run);
  const uint8_t value = run.reader.nextOperand();
  const uint8_t mode = run.reader.nextOperand();
  if (exitCodeHolds(run.state.lastExitCode, value, mode)) callTarget(run, target);
}

void stepCallIfContains(InstallRun& run) {
  if (run.state.containsFlag) pushCallAndJump(run);
}

void stepCallIfExists(InstallRun& run) {
  if (run.state.existsFlag) pushCallAndJump(run);
}

void stepEndScript(InstallRun& run) { run.state.scriptEnded = true; }

constexpr StepRow ROWS[] = {
    {Opcode::CALL, stepCall},
    {Opcode::RETURN, stepReturn},
    {Opcode::JUMP_IF_KEY, stepJumpIfKey},
    {Opcode::CALL_IF_EXIT_CODE, stepCallIfExitCode},
    {Opcode::CALL_IF_CONTAINS, stepCallIfContains},
    {Opcode::CALL_IF_EXISTS, stepCallIfExists},
    {Opcode::END_SCRIPT, stepEndScript},
};

}  // namespace

std::span<const StepRow> controlFlowSteps() { return ROWS; }

int readTarget(InstallRun& run) {
  const uint8_t high = run.reader.nextOperand();
  const uint8_t low = run.reader.nextOperand();
  return targetOf(high, low);
}

void jumpTo(InstallRun& run, int target) {
  if (!isProgramCounter(target)) stopOnDamagedTarget(run, target);
  run.state.programCounter = static_cast<uint16_t>(target - INSTRUCTION_SIZE);
}

void pushCallAndJump(InstallRun& run) {
  if (run.state.callDepth >= MAX_CALL_DEPTH) return;
  callTarget(run, readTarget(run));
}

void menuCall(InstallRun& run, int target, int returnTo) {
  auto& state = run.state;
  if (state.callDepth < MAX_CALL_DEPTH) ++state.callDepth;
  state.returnSlots[static_cast<size_t>(state.callDepth - 1)] = static_cast<uint16_t>(returnTo);
  jumpTo(run, target);
}

}  // namespace install
