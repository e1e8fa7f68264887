// Steps whose work this engine does not carry out yet: the viewer. It consumes what it
// would read, so the script goes on from the right place, and says on the screen that it
// was passed over.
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

void stepTextPassedOver(InstallRun& run) {
  run.reader.nextText();
  notifyPassedOver(run, run.reader.opcode(), run.state.programCounter);
}

void stepViewerTextColours(InstallRun& run) {
  run.state.viewerColours.textFore = run.reader.nextOperand();
  run.state.viewerColours.textBack = run.reader.nextOperand();
}

void stepViewerStatusColours(InstallRun& run) {
  run.state.viewerColours.statusFore = run.reader.nextOperand();
  run.state.viewerColours.statusBack = run.reader.nextOperand();
}

constexpr StepRow ROWS[] = {
    {Opcode::VIEW_FILE, stepTextPassedOver},
    {Opcode::VIEWER_TEXT_COLOURS, stepViewerTextColours},
    {Opcode::VIEWER_STATUS_COLOURS, stepViewerStatusColours},
};

}  // namespace

std::span<const StepRow> laterSteps() { return ROWS; }

}  // namespace install
