/*
 * Runs the program from the title screen to the joined manual. One ManjoinRun carries the console,
 * the messages and the required byte count through the steps: check the halves, measure them,
 * explain, ask for the target, write.
 */
#include "manjoin/manjoin.h"

#include <string>

#include "console/frame.h"
#include "console/host_settings.h"
#include "manjoin/introduction.h"
#include "manjoin/manjoin_run.h"
#include "manjoin/manual_halves.h"
#include "manjoin/manual_writing.h"
#include "manjoin/target_dialogue.h"

namespace manjoin {
namespace {

// MANJOIN's title screen: the title bar, the shaded backdrop and the empty bottom bar.
void showTitleBanner(console::Console& console) {
  const auto& colours = console.colours;
  const std::string blankRow(platform::SCREEN_COLUMNS, ' ');
  console::writeAt(console, 1, 1, blankRow, colours.normalFore, colours.normalBack);
  console::printCentred(console, 1, 40, "\xAF MANJOIN v3 \xC4\xC4 ZORTA On-Disk Manual Consolidation \xAE");
  console::paintBackdrop(console, console::BackdropMode::Middle);
  console::writeAt(console, platform::SCREEN_ROWS, 1, blankRow, colours.normalFore, colours.barColour);
  console.selectNormalColours();
}

}  // namespace

int run(platform::Machine& machine, const std::string&) {
  ManjoinRun run(machine);
  run.screen().clear();
  // Read before anything is drawn, since the banner and the later screens take their colours from
  // the console.
  run.console.colours = console::readHostSettings(run.dos(), run.console.tool).colours;
  showTitleBanner(run.console);
  // Must come before the measuring: a missing half gets its own screen here, while
  // measureManualHalves would throw on it.
  requireManualHalves(run);
  run.requiredBytes = measureManualHalves(run.dos());
  showIntroduction(run.console);
  const TargetPaths target = runTargetDialogue(run);
  writeJoinedManual(run, target);
}

}  // namespace manjoin
