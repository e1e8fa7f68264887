#pragma once
// The PC a program runs on: one object bundling screen, keyboard, clock, speaker, BIOS
// data, DOS, devices and program execution. The terminal machine and the virtual
// (headless) machine both hand programs one of these.

#include <functional>
#include <string>
#include <string_view>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/dos/dos.h"
#include "platform/exec.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace platform {

class Machine {
 public:
  Machine(Screen& screen, Keyboard& keyboard, Clock& clock, Speaker& speaker, Bios& bios, Dos& dos, Devices& devices,
          Exec& exec)
      : screen(screen), keyboard(keyboard), clock(clock), speaker(speaker), bios(bios), dos(dos), devices(devices),
        exec(exec) {}

  // Work that goes on without calling the machine (a script's loop that only jumps) calls
  // this between its steps, so that the host still gets its turn, as the PC's interrupts had
  // theirs whatever the program did: the terminal keeps the screen in view there and ends
  // the run on a signal from outside. Nothing happens unless the host has set a hook.
  void attend() const {
    if (attendHook_) attendHook_();
  }
  void setAttendHook(std::function<void()> hook) { attendHook_ = std::move(hook); }

  Screen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  Bios& bios;
  Dos& dos;
  Devices& devices;
  Exec& exec;

 private:
  std::function<void()> attendHook_;
};

// Ends a program from anywhere inside it; `runProgram` turns it into how the program ended.
// A panel that gives up on the run (a missing file, a fatal error) leaves its text in
// `report`, which main() tells on stderr once the terminal is restored, as it tells an
// unhandled failure; the exit code stays the program's own.
struct ProgramEnd {
  int exitCode = 0;
  std::string report;  // CP437, one line; empty for an end the user chose or a finished run
};

// A program's entry point: the machine and the command tail (the text after the program
// name, CP437), returning the exit code.
using Program = std::function<int(Machine&, const std::string& commandTail)>;

// Runs a program to its end: a return is its exit code with no report, a ProgramEnd stands
// as it was thrown. RuntimeFailure and other exceptions pass through to the caller.
ProgramEnd runProgram(const Program& program, Machine& machine, const std::string& commandTail = {});

}  // namespace platform
