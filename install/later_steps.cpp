// Steps whose work this engine does not carry out yet: the file steps and the action log. Each consumes what it would read, so the script goes on from the right
// place, and says on the screen that it was passed over.
#include <string>

#include "install/opcode_table.h"
#include "install/panels.h"
#include "install/step_table.h"

namespace install {
namespace {

void notifyPassedOver(InstallRun& run, uint8_t opcode, uint16_t programCounter) {
  const OpcodeInfo* info = findOpcode(opcode);
  const std::string name = info ? std::string(info->name) : std::to_string(opcode);
  showEngineNotice(run, "Step passed over",
                   {"This INSTALL does not carry out the step " + name + " (step " +
                        std::to_string(programCounter) + ")",
                    "of its install script yet. The installation goes on",
                    "without it."},
                   "Press any key to continue");
}

// Leaves the program counter on the block's end step, or past the area without one.
void skipBlock(InstallRun& run, Opcode end) {
  auto& pc = run.state.programCounter;
  for (pc += INSTRUCTION_SIZE; pc < INSTRUCTION_AREA_SIZE; pc += INSTRUCTION_SIZE) {
    run.reader.loadInstruction(pc);
    if (run.reader.opcode() == static_cast<uint8_t>(end)) return;
  }
}

template <Opcode END>
void stepBlockPassedOver(InstallRun& run) {
  const uint16_t start = run.state.programCounter;
  const uint8_t opcode = run.reader.opcode();
  skipBlock(run, END);
  notifyPassedOver(run, opcode, start);
}

void stepTextPassedOver(InstallRun& run) {
  run.reader.nextText();
  notifyPassedOver(run, run.reader.opcode(), run.state.programCounter);
}

void stepTextFilePassedOver(InstallRun& run) {
  run.reader.nextText();
  const int lines = run.reader.nextOperand();
  for (int line = 0; line < lines; ++line) run.reader.nextText();
  notifyPassedOver(run, run.reader.opcode(), run.state.programCounter);
}

constexpr StepRow ROWS[] = {
    {Opcode::COPY_BEGIN, stepBlockPassedOver<Opcode::COPY_END>},
    {Opcode::MODIFY_BEGIN, stepBlockPassedOver<Opcode::MODIFY_END>},
    {Opcode::OPEN_LOG, stepTextPassedOver},
    {Opcode::WRITE_TEXT_FILE, stepTextFilePassedOver},
    {Opcode::DELETE_FILES, stepTextPassedOver},
    {Opcode::TEST_FILE_EXISTS, stepTextPassedOver},
};

}  // namespace

std::span<const StepRow> laterSteps() { return ROWS; }

}  // namespace install
