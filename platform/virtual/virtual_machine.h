#pragma once
// The headless PC for tests and automation: scripted keys, virtual clock, recorded
// sounds, captured printer output, in-process child programs, and DOS on host directories.

#include <memory>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/virtual/scripted_keys.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"
#include "platform/virtual/virtual_exec.h"
#include "platform/virtual/virtual_speaker.h"

namespace platform {

struct RunOutcome {
  enum class End { Exited, KeysExhausted, Failure };
  End end = End::Exited;
  int exitCode = 0;
  std::string failure;  // the failure's report for End::Failure: "File not found (ZORTA.EXE)"
};

class VirtualMachine {
 public:
  explicit VirtualMachine(DosConfig dos, bool monochrome = false);
  // Drive C: is `hostDirectory`, which is also the current directory.
  static std::unique_ptr<VirtualMachine> onDirectory(const std::string& hostDirectory, bool monochrome = false);

  Machine& machine() { return machine_; }
  Screen& screen() { return screen_; }
  ScriptedKeys& keys() { return keys_; }
  VirtualClock& clock() { return clock_; }
  VirtualSpeaker& speaker() { return speaker_; }
  VirtualDevices& devices() { return devices_; }
  VirtualExec& exec() { return exec_; }
  Bios& bios() { return bios_; }
  Dos& dos() { return dos_; }

  void type(std::string_view script) { keys_.type(script); }
  // Runs a program until it ends, fails, or waits with no keys left.
  RunOutcome run(const Program& program, const std::string& commandTail = {});

 private:
  VirtualClock clock_;
  Screen screen_;
  ScriptedKeys keys_;
  Keyboard keyboard_;
  VirtualSpeaker speaker_;
  Bios bios_;
  VirtualDevices devices_;
  Dos dos_;
  VirtualExec exec_;
  Machine machine_;
};

}  // namespace platform
