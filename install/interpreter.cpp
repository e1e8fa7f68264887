/*
 * Drives a run from start-up to its ending. runToItsEnd settles the video mode, lets
 * readCommandLine fill the script's variables or end early, then hands over to runScript, which
 * loads, executes and advances. The steps share their state through the InstallRun. A quit arrives
 * as a ProgramEnd exception, which runInstallation turns into an ending and runInstaller lets
 * through.
 */
#include "install/interpreter.h"

#include <vector>

#include "install/files/action_log.h"
#include "install/steps/step_table.h"
#include "platform/dos/dos_names.h"

namespace install {
namespace {

constexpr uint16_t MONOCHROME_SEGMENT = 0xB000;
constexpr size_t COMMAND_LINE_VARIABLES = 3;

std::vector<std::string> parameters(const std::string& commandTail) {
  std::vector<std::string> words;
  size_t position = 0;
  while ((position = commandTail.find_first_not_of(" \t", position)) != std::string::npos) {
    const size_t end = commandTail.find_first_of(" \t", position);
    // For a last word with no blank after it, end is npos: substr cuts the count to what is left,
    // and the next search from npos ends the loop.
    words.push_back(commandTail.substr(position, end - position));
    position = end;
  }
  return words;
}

void showIdentification(InstallRun& run) {
  auto& screen = run.machine.screen;
  screen.lineEnd();
  run.screen.setColours(15, 1);
  screen.write(run.image.identificationText());
  run.screen.setColours(7, 0);
  screen.lineEnd();
  run.screen.showCursor();
}

void selectMonochrome(InstallRun& run, bool monochromeMemory) {
  run.screen.state().colourMode = false;
  // Never set back, so ONECOLOR on a monochrome adapter keeps the segment chosen at start-up.
  if (monochromeMemory) run.screen.state().videoSegment = MONOCHROME_SEGMENT;
}

// False when the program is to end before the script runs.
bool readCommandLine(InstallRun& run, const std::string& commandTail) {
  const std::vector<std::string> words = parameters(commandTail);
  if (words.empty()) return true;
  const std::string first = platform::upperAscii(words[0]);
  if (words[0] == std::string(1, static_cast<char>(IDENTIFICATION_CODE))) {
    showIdentification(run);
    return false;
  }
  // Words after BW or ONECOLOR are ignored: "BW X" sets no variable.
  if (first == "BW") {
    selectMonochrome(run, true);
  } else if (first == "ONECOLOR") {
    selectMonochrome(run, false);
  } else {
    for (size_t i = 0; i < words.size() && i < COMMAND_LINE_VARIABLES; ++i) {
      run.variables.userVariables[i] = platform::upperAscii(words[i]);
    }
  }
  return true;
}

}  // namespace

void executeStep(InstallRun& run) {
  // An opcode without a handler does nothing, and the script goes on.
  if (const StepHandler handler = stepHandler(run.reader.opcode())) handler(run);
}

void runScript(InstallRun& run, const RunLimits& limits) {
  auto& state = run.state;
  uint64_t steps = 0;
  while (state.programCounter < PROGRAM_COUNTER_LIMIT && !state.scriptEnded) {
    // With a limit of 3, three instructions run and a fourth throws; a script that ends on its
    // third does not.
    if (limits.steps && steps++ >= *limits.steps) throw StepLimitReached{};
    run.machine.attend();
    run.reader.loadInstruction(state.programCounter);
    executeStep(run);
    // Added after jumps too, so a step must leave the counter one INSTRUCTION_SIZE before its
    // target; for target 0 the 16-bit wrap makes this work.
    state.programCounter = static_cast<uint16_t>(state.programCounter + INSTRUCTION_SIZE);
  }
  closeLog(run);
}

namespace {

// The whole run; quitInstall ends it with its ProgramEnd.
InstallEnding runToItsEnd(platform::Machine& machine, const ScriptImage& image, const std::string& commandTail,
                          const RunLimits& limits) {
  InstallRun run(machine, image);
  run.screen.hideCursor();
  if (machine.bios.monochrome()) selectMonochrome(run, true);
  if (!readCommandLine(run, commandTail)) return InstallEnding::IdentificationShown;
  runScript(run, limits);
  run.screen.showCursor();
  return InstallEnding::ScriptEnded;
}

}  // namespace

InstallEnding runInstallation(platform::Machine& machine, const ScriptImage& image, const std::string& commandTail,
                              const RunLimits& limits) {
  try {
    return runToItsEnd(machine, image, commandTail, limits);
  } catch (const platform::ProgramEnd&) {
    return InstallEnding::Quit;
  }
}

int runInstaller(platform::Machine& machine, const ScriptImage& image, const std::string& commandTail,
                 const RunLimits& limits) {
  runToItsEnd(machine, image, commandTail, limits);
  return 0;
}

}  // namespace install
