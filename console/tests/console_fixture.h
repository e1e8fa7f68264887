#pragma once
// A console on the headless PC, with drive C: a fresh temporary directory.

#include <memory>

#include "console/console.h"
#include "platform/screen.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace console::testing {

// The library's switches set as each tool sets them, for the tests of what they change.
inline constexpr ToolVariant WAIT_POLLS_FIRST{true, true, SettingsReading::SearchedWholeBlock};
inline constexpr ToolVariant WAIT_LOOKS_AT_CLOCK_FIRST{true, false, SettingsReading::SearchedColoursOnly};
inline constexpr ToolVariant BACKDROP_KEEPS_TEXT_WINDOW{false, false, SettingsReading::OpenedForUpdate};

class ConsoleFixture {
 public:
  explicit ConsoleFixture(ToolVariant tool = WAIT_POLLS_FIRST, ColourScheme colours = DEFAULT_COLOURS)
      : vm_(platform::VirtualMachine::onDirectory(directory_.path())), console_(vm_->machine(), tool, colours) {}

  platform::VirtualMachine& vm() { return *vm_; }
  platform::Screen& screen() { return vm_->screen(); }
  Console& console() { return console_; }
  const platform::TempDirectory& directory() const { return directory_; }

 private:
  platform::TempDirectory directory_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  Console console_;
};

}  // namespace console::testing
