/*
 * Runs the stages in a fixed order: colours are read before the banner is drawn, both halves are
 * checked before they are measured, and requiredBytes is set before the dialogue compares floppy
 * space with it.
 */
#include "manjoin/manjoin.h"

#include "console/host_settings.h"
#include "manjoin/introduction.h"
#include "manjoin/manjoin_run.h"
#include "manjoin/manual_halves.h"
#include "manjoin/manual_writing.h"
#include "manjoin/target_dialogue.h"
#include "manjoin/title_banner.h"

namespace manjoin {

int run(platform::Machine& machine, const std::string&) {
  ManjoinRun run(machine);
  run.screen().clear();
  run.console.colours = console::readHostSettings(run.dos(), run.console.tool).colours;
  showTitleBanner(run.console);
  requireManualHalves(run);
  run.requiredBytes = measureManualHalves(run.dos());
  showIntroduction(run.console);
  const TargetPaths target = runTargetDialogue(run);
  // Ends the program itself, so no return value follows.
  writeJoinedManual(run, target);
}

}  // namespace manjoin
