#include "lptpick/port_assignment.h"

#include "console/frame.h"
#include "console/host_settings.h"
#include "console/yes_no.h"
#include "lptpick/database_loader.h"
#include "lptpick/flag_file.h"
#include "lptpick/program_end.h"
#include "platform/keyboard.h"

namespace lptpick {
namespace {

constexpr int PORTS_BOTTOM = 20;
constexpr int SINGLE_BOTTOM = 19;
constexpr int MESSAGE_ROW = 17;

void drawWindow(LptpickRun& run, int top, int bottom) {
  const auto& colours = run.console.colours;
  console::drawFrame(run.console, console::Frame{.left = 10,
                                                 .right = 70,
                                                 .top = top,
                                                 .bottom = bottom,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack});
}

void record(LptpickRun& run, const PortDrivers& drivers) {
  throwIfDatabaseLost(run.database);
  console::writeHostSettings(run.dos(), run.settings, drivers);
  writeFlagFile(run.dos());
}

void writePrompt(LptpickRun& run, const PortPrompt& prompt) {
  const auto& colours = run.console.colours;
  run.screen().locate(13, 16);
  for (const auto& piece : prompt.pieces) {
    run.console.selectColours(piece.highlighted ? colours.highlightFore : colours.normalFore, colours.normalBack);
    run.screen().write(piece.text);
  }
}

// Single characters until an offered one comes; an extended key is its zero byte and
// then its scan code, each judged on its own. Deliberate, as the prompt read keys on the
// PC: a cursor key sounds the tone twice, and an extended key whose scan code is an
// offered digit's code (0 and 49, the PC's Alt+N) picks that port.
char readOfferedKey(LptpickRun& run, const std::string& offeredKeys) {
  for (;;) {
    const auto key = static_cast<char>(run.machine().keyboard.readCharacter());
    if (offeredKeys.find(key) != std::string::npos) return key;
    console::alertTone(run.console);
  }
}

console::Flag ask(LptpickRun& run, int row, int column, std::string_view question) {
  run.screen().locate(row, column);
  console::Flag escaped = console::FALSE_FLAG;
  return console::askYesNo(run.console, question, console::FALSE_FLAG, console::FALSE_FLAG, escaped);
}

}  // namespace

void assignDriverToPort(LptpickRun& run, const std::string& chosenDriver) {
  drawWindow(run, 5, PORTS_BOTTOM);
  for (const auto& line : assignmentLines(run.assignedDriver, run.portPresent)) {
    console::printCentred(run.console, line.row, 40, line.text);
  }
  console::printCentred(run.console, 11, 40, "You have selected: " + chosenDriver + ".PRD");
  const PortPrompt prompt = portPrompt(chosenDriver, run.portPresent);
  writePrompt(run, prompt);
  run.console.selectNormalColours();
  const char key = readOfferedKey(run, prompt.offeredKeys);
  if (key == platform::key::ESCAPE) {
    console::printCentred(run.console, MESSAGE_ROW, 40, "[ESC]aping...no changes made to existing drivers.");
    endProgram(run, PORTS_BOTTOM, EXIT_WAIT_SECONDS);
  }
  const int port = key - '0';
  run.assignedDriver[static_cast<size_t>(port - 1)] = chosenDriver;
  console::printCentred(run.console, MESSAGE_ROW, 40, "Assigning " + chosenDriver + ".PRD to " + portDeviceName(port));
  record(run, run.assignedDriver);
  // Left of the centre the other texts keep, at 35 less half its length: deliberate, where
  // the question always stood.
  const std::string_view question = "Make another assignment?";
  if (ask(run, 19, 35 - static_cast<int>(question.size()) / 2, question)) return;
  console::printCentred(run.console, MESSAGE_ROW, 40, std::string(50, ' '));
  console::printCentred(run.console, 19, 40, std::string(50, ' '));
  endProgram(run, PORTS_BOTTOM, EXIT_WAIT_SECONDS);
}

void confirmSinglePort(LptpickRun& run, const std::string& chosenDriver) {
  drawWindow(run, 8, SINGLE_BOTTOM);
  console::printCentred(run.console, 11, 40, "ZORTA is currently configured to use " + run.assignedDriver[0] + ".PRD");
  if (ask(run, 13, 16, "Reconfigure ZORTA to use " + chosenDriver + ".PRD ?")) {
    console::printCentred(run.console, MESSAGE_ROW, 40, "Writing ZORTA default data...");
    record(run, PortDrivers{chosenDriver, run.assignedDriver[1], run.assignedDriver[2]});
  } else {
    console::printCentred(run.console, MESSAGE_ROW, 40, "Retaining " + run.currentDriver + ".PRD printer driver.");
  }
  endProgram(run, SINGLE_BOTTOM, EXIT_WAIT_SECONDS);
}

}  // namespace lptpick
