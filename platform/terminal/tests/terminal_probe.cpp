// A small program for the terminal's own tests and benchmarks, run on the real terminal
// machine. "pattern" shows the test pattern; "paint" draws screens and cells on command;
// "keys" shows every key it gets (the last on row 2, the characters of the last 80 on
// row 3, Enter as '|' and other control keys as '.'), and some keys make it end in the ways a program can end,
// keep it busy, or print; "farewell" leaves a window and another directory behind, as
// INSTALL does, and asks for both to be kept in view.

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/runtime_failure.h"
#include "platform/terminal/terminal_main.h"
#include "platform/terminal/tests/probe_pattern.h"

namespace {

using platform::KeyEvent;
using platform::Machine;

void showKey(Machine& machine, int count, KeyEvent key) {
  platform::Screen& screen = machine.screen;
  const std::string line =
      "key " + std::to_string(count) + ": " + std::to_string(key.character) + " " + std::to_string(key.scanCode);
  screen.locate(2, 1);
  screen.write(line + std::string(40 - line.size(), ' '));
  screen.locate(2, static_cast<int>(line.size()) + 1);
}

void logKey(Machine& machine, std::string& log, KeyEvent key) {
  const bool printable = key.character >= 32 && key.character < 127;
  log += printable ? static_cast<char>(key.character) : key.character == platform::key::ENTER ? '|' : '.';
  if (log.size() > 80) log.erase(0, log.size() - 80);
  machine.screen.locate(3, 1);
  machine.screen.write(log);
}

void showAt(Machine& machine, int row, const std::string& text) {
  machine.screen.locate(row, 1);
  machine.screen.write(text + std::string(40 - text.size(), ' '));
}

// A line of text, then work that only calls DOS for a third of a second, then a new
// screen, cleared first as the programs' screens are.
void readLongly(Machine& machine) {
  showAt(machine, 6, "Reading");
  const uint32_t start = machine.clock.ticksSinceMidnight();
  while (machine.clock.ticksSinceMidnight() - start < 6) machine.dos.findFirst("*.*", 0);
  machine.screen.clear();
  showAt(machine, 6, "Done");
}

// A job of one line to LPT1, saying on row 5 how far it has got.
void printLine(Machine& machine) {
  showAt(machine, 5, "printing");
  platform::PortOpen opened = machine.devices.open(platform::Port::LPT1);
  if (!opened.stream) {
    showAt(machine, 5, "no port");
    return;
  }
  opened.stream->write("Range\r\n");
  showAt(machine, 5, "closing");
  const platform::PrinterCondition closed = opened.stream->close();
  showAt(machine, 5, "printed " + std::to_string(static_cast<int>(closed)));
}

// Keys that end the run, make a sound, keep the program busy or print; the rest are only
// shown.
bool actOn(Machine& machine, KeyEvent key, int& exitCode) {
  switch (key.character) {
    case 'Q': exitCode = 0; return true;
    case 'X': exitCode = 7; return true;
    case '!': throw platform::RuntimeFailure(platform::RuntimeCondition::FileNotFound, "probe.dat");
    case '#': std::raise(SIGSEGV); break;
    case '$': std::abort();
    case '*':
      machine.speaker.tone(205, platform::TICK_MS);
      machine.speaker.tone(200, platform::TICK_MS);
      break;
    case '~': machine.speaker.tone(440, 5000); break;
    case 'D': machine.clock.delayMs(1000); break;
    case 'R': readLongly(machine); break;
    case 'L': printLine(machine); break;
    case '&': {
      const platform::ExecResult result = machine.exec.run("C:\\CHILD.SH", "");
      machine.screen.locate(4, 1);
      machine.screen.write("child " + std::to_string(static_cast<int>(result.error)) + " " +
                           std::to_string(result.exitWord));
      break;
    }
    default: break;
  }
  return false;
}

int showKeys(Machine& machine) {
  platform::Screen& screen = machine.screen;
  screen.setColours(7, 0);
  screen.clear();
  screen.write("READY");
  int count = 0;
  int exitCode = 0;
  std::string log;
  while (true) {
    // Polled as the programs poll, so idle waiting is what a program's waiting is.
    const auto key = machine.keyboard.poll();
    if (!key) continue;
    logKey(machine, log, *key);
    showKey(machine, ++count, *key);
    if (actOn(machine, *key, exitCode)) return exitCode;
  }
}

int showPattern(Machine& machine) {
  platform::drawProbePattern(machine.screen);
  while (machine.keyboard.read().character != 'Q') {
  }
  return 0;
}

// Whole screens and single cells on command, nothing else drawn: what the benchmarks
// count the terminal output of.
int paint(Machine& machine) {
  platform::Screen& screen = machine.screen;
  screen.setColours(7, 0);
  screen.clear();
  screen.setCursorVisible(false);
  while (true) {
    const auto key = machine.keyboard.poll();
    if (!key) continue;
    switch (key->character) {
      case 'T': platform::drawTypicalScreen(screen); break;
      case 'P': platform::drawProbePattern(screen); break;
      case 'O': {
        const platform::Cell cell = screen.cell(12, 40);
        screen.setCell(12, 40, platform::Cell{static_cast<uint8_t>(cell.character == 'A' ? 'B' : 'A'), cell.attribute});
        break;
      }
      case 'Q': return 0;
      default: break;
    }
  }
}

// A blue window of two rows at the top, a line below it in grey on black, DOS left in a
// new directory, then the end.
int farewell(Machine& machine) {
  platform::Screen& screen = machine.screen;
  screen.setColours(7, 0);
  screen.clear();
  screen.setColours(15, 1);
  screen.locate(1, 1);
  screen.write(std::string(30, ' '));
  screen.locate(2, 1);
  screen.write("  Farewell from the probe     ");
  screen.setColours(7, 0);
  screen.locate(4, 3);
  screen.write("the last line");
  machine.dos.makeDirectory("LEFTIN");
  machine.dos.changeDirectory("LEFTIN");
  return 0;
}

int runProbe(Machine& machine, const std::string& commandTail) {
  if (commandTail == " pattern") return showPattern(machine);
  if (commandTail == " farewell") return farewell(machine);
  if (commandTail == " paint") return paint(machine);
  return showKeys(machine);
}

}  // namespace

int main(int argc, char** argv) {
  platform::TerminalEnding ending;
  if (argc > 1 && std::string(argv[1]) == "farewell") ending = {.keepLastScreen = true, .nameLastDirectory = true};
  return platform::terminalMain(argc, argv, "PROBE", runProbe, nullptr, ending);
}
