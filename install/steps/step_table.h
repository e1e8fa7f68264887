#pragma once
// What each opcode does: one handler per step, gathered from the step groups into one
// table by code. A code without a handler does nothing, as on the PC.

#include <cstdint>
#include <span>

#include "install/image/opcode_table.h"
#include "install/install_run.h"

namespace install {

using StepHandler = void (*)(InstallRun& run);

struct StepRow {
  Opcode code;
  StepHandler handler;
};

// The groups, each in its own file.
std::span<const StepRow> controlFlowSteps();
std::span<const StepRow> screenSteps();
std::span<const StepRow> keyAndSoundSteps();
std::span<const StepRow> variableSteps();
std::span<const StepRow> systemSteps();
std::span<const StepRow> viewerSteps();
std::span<const StepRow> fileSteps();

// The handler of an opcode, or null.
StepHandler stepHandler(uint8_t opcode);

}  // namespace install
