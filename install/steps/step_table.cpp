/*
 * Builds one table from all step groups at the first lookup and answers every lookup from it. With
 * 256 places, no opcode byte can fall outside.
 */
#include "install/steps/step_table.h"

#include <array>

namespace install {
namespace {

using Handlers = std::array<StepHandler, 256>;

Handlers gatherHandlers() {
  Handlers handlers{};
  for (auto group : {controlFlowSteps(), screenSteps(), keyAndSoundSteps(), variableSteps(), systemSteps(),
                     viewerSteps(), fileSteps()}) {
    // If two rows name the same code, the later one wins.
    for (const StepRow& row : group) handlers[static_cast<uint8_t>(row.code)] = row.handler;
  }
  return handlers;
}

}  // namespace

StepHandler stepHandler(uint8_t opcode) {
  static const Handlers handlers = gatherHandlers();
  return handlers[opcode];
}

}  // namespace install
