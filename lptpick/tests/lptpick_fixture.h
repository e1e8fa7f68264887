#pragma once
// LPTPICK on the headless PC, in a fresh directory mapped as drive C:.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lptpick/lptpick_run.h"
#include "platform/screen.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace lptpick::testing {

struct ZortaExe {
  std::array<int16_t, 8> colours{15, 1, 7, 10, 15, 3, 14, 4};
  std::array<std::string, 3> drivers{"ALB10", "  BRW11 ", "CPL12"};
  std::string defaultPort = "LPT1:";
  size_t size = 400;
};

// A stand-in host program file: every byte outside the settings block differs from its
// neighbours, so a stray write shows; the block sits at byte 31.
std::string makeZortaExe(const ZortaExe& exe = {});

// A model line with the driver from column 57.
std::string modelLine(std::string_view text, std::string_view driver);
// Makers "Maker 01", "Maker 02", ... with the given numbers of models "Model <m>-<n>",
// whose drivers are "D<m>M<n>".
std::vector<std::string> numberedDatabase(const std::vector<int>& modelsPerMaker);
// Lines joined with CR LF after each.
std::string fileOf(const std::vector<std::string>& lines);
PrinterDatabase databaseOf(const std::vector<std::string>& lines);

class LptpickFixture : public ::testing::Test {
 protected:
  LptpickFixture();

  platform::VirtualMachine& vm() { return *vm_; }
  platform::Screen& screen() { return vm_->screen(); }
  const platform::TempDirectory& dir() const { return dir_; }

  // LPTPICK on the files of the directory, until it ends or waits with no keys left.
  platform::RunOutcome runProgram(std::string_view keys);
  // One step of LPTPICK on a run record of the test's own, without any files.
  platform::RunOutcome runStep(std::string_view keys, const std::function<void()>& step);
  // A run record coloured 15 on 1 with 10 for highlights and 15 on 3 for panels.
  std::unique_ptr<LptpickRun> newRun(const std::vector<std::string>& databaseLines);
  // The screen as it was each time the program took a key, from 1: atKey(k) shows what
  // the keys before key k led to. clear() starts the count again for another run.
  platform::KeyScreens& screens() { return screens_; }

  void setPorts(bool lpt2, bool lpt3);

  int alertTones() const { return vm_->speaker().countTones(205); }
  // The driver field of a port (1-3) in ZORTA.EXE on disk.
  std::string driverField(int port) const;

 private:
  platform::TempDirectory dir_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  platform::KeyScreens screens_{*vm_};
};

inline constexpr uint8_t NORMAL = platform::makeAttribute(15, 1);
inline constexpr uint8_t HIGHLIGHT = platform::makeAttribute(0, 7);

}  // namespace lptpick::testing
