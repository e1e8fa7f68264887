// The script's viewer steps: the viewer itself, after which every script window closes,
// and its two colour pairs.
#include "install/steps/step_table.h"
#include "install/viewer/viewer.h"

namespace install {
namespace {

void stepViewFile(InstallRun& run) {
  viewTextFile(run, run.reader.nextText());
  run.screen.closeAllWindows();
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
    {Opcode::VIEW_FILE, stepViewFile},
    {Opcode::VIEWER_TEXT_COLOURS, stepViewerTextColours},
    {Opcode::VIEWER_STATUS_COLOURS, stepViewerStatusColours},
};

}  // namespace

std::span<const StepRow> viewerSteps() { return ROWS; }

}  // namespace install
