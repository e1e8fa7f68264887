#pragma once
// The real PC: the host terminal with the host's files, printers and child programs.

#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos/dos.h"
#include "platform/host/host_config.h"
#include "platform/host/host_devices.h"
#include "platform/host/host_exec.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/terminal/flushing_devices.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_speaker.h"

namespace platform {

class TerminalMachine {
 public:
  // Builds everything but leaves the terminal alone: what can fail on a bad
  // configuration fails here, while the user can still read the message.
  TerminalMachine(const HostConfig& config, std::vector<std::string> ownDirectories, int inputFd, int outputFd);

  // Takes over the terminal.
  void start() { terminal_.start(); }
  void restore(bool keepScreen = false) { terminal_.restore(keepScreen); }
  Machine& machine() { return machine_; }

 private:
  Screen screen_;
  Terminal terminal_;
  TerminalClock clock_;
  TerminalSpeaker speaker_;
  TerminalKeys keys_;
  Keyboard keyboard_;
  Bios bios_;
  HostDevices hostDevices_;
  FlushingDevices devices_;
  Dos dos_;
  HostExec exec_;
  Machine machine_;
};

}  // namespace platform
