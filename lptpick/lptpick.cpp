/*
 * Runs a whole session: settings, port probe and database are gathered into one LptpickRun, then
 * the user picks and assigns drivers round after round. The settings come first because everything
 * drawn afterwards takes its colours from them. The database must be loaded and found not empty
 * before the lists open on it. The loop has no exit of its own, so the session ends only from
 * within the functions it calls.
 */
#include "lptpick/lptpick.h"

#include "console/console.h"
#include "console/frame.h"
#include "console/host_settings.h"
#include "console/port_probe.h"
#include "lptpick/database_loader.h"
#include "lptpick/flag_file.h"
#include "lptpick/lptpick_run.h"
#include "lptpick/maker_list.h"
#include "lptpick/message_box.h"
#include "lptpick/model_list.h"
#include "lptpick/port_assignment.h"
#include "lptpick/program_end.h"

namespace lptpick {
namespace {

void readSettings(LptpickRun& run) {
  console::HostSettingsRead read = console::readHostSettings(run.dos(), run.console.tool);
  run.settings = std::move(read.settings);
  run.console.colours = screenColours(read.colours);
  // Copied out, so that changes to this run's assignments leave the settings block as it is until
  // it is written.
  run.assignedDriver = run.settings.assignedDriver;
  run.currentDriver = run.settings.currentDriver;
}

void showTitleScreen(LptpickRun& run) {
  const auto& colours = run.console.colours;
  run.console.selectNormalColours();
  run.screen().clear();
  console::printCentred(run.console, 1, 40, "\xAF ZORTA Graphics Printer Selection \xAE");
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  run.console.selectColours(colours.normalFore, colours.barColour);
  console::printCentred(run.console, 25, 40, std::string(80, ' '));
  run.console.selectNormalColours();
}

// The lists need something to choose from; a database without makers or models says so
// instead of showing an empty list.
void refuseEmptyDatabase(LptpickRun& run) {
  // Both counts matter: a file of maker lines alone has makers but no model to choose.
  if (run.database.makerCount() > 0 && run.database.modelTotal() > 0) return;
  const std::string message = "PRINTERS.DAT lists no printers.";
  showMessageBox(run, 20, 60, message);
  console::waitKeyOrTimeout(run.console, EXIT_WAIT_SECONDS);
  console::returnToDos(run.console, 0, message);
}

// The model the user settles on, after as many trips back to the makers as they like.
std::string chooseDriver(LptpickRun& run) {
  for (;;) {
    const int16_t maker = pickMaker(run);
    // An empty result means the user went back to the makers, so the maker is asked for again.
    if (const auto model = pickModel(run, maker)) {
      return std::string(modelDriverName(run.database.modelLine(maker, *model)));
    }
  }
}

[[noreturn]] void selectionLoop(LptpickRun& run) {
  // Worked out once, as the ports are probed only before the loop.
  const bool severalPorts = run.portPresent[2] || run.portPresent[3];
  for (;;) {
    const std::string chosenDriver = chooseDriver(run);
    if (!severalPorts) confirmSinglePort(run, chosenDriver);
    assignDriverToPort(run, chosenDriver);
    // pickMaker paints no backdrop itself, so what the assignment left on the screen must be
    // covered here before the next round.
    console::paintBackdrop(run.console, console::BackdropMode::Middle);
  }
}

}  // namespace

// With normalFore 0 and normalBack 1 the result is 7, 1, 0, 15, 15, 7, 15, 7; any other normalFore
// returns the block unchanged.
console::ColourScheme screenColours(const console::ColourScheme& read) {
  if (read.normalFore != 0) return read;
  return console::ColourScheme{7, read.normalBack, 0, 15, 15, 7, 15, 7};
}

int run(platform::Machine& machine, const std::string&) {
  LptpickRun run(machine);
  readSettings(run);
  console::probePrinterPorts(run.machine(), run.portPresent);
  removeOldFlagFile(run.dos());
  showTitleScreen(run);
  run.database = loadPrinterDatabase(run);
  refuseEmptyDatabase(run);
  // Nothing is returned after this, since selectionLoop is declared noreturn.
  selectionLoop(run);
}

}  // namespace lptpick
