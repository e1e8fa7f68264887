#pragma once
// A console on the headless PC, with drive C: a fresh temporary directory.

#include <memory>

#include "console/console.h"
#include "platform/screen.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace console::testing {

class ConsoleFixture {
 public:
  explicit ConsoleFixture(ToolVariant tool = ARCLIST_TOOL, ColourScheme colours = DEFAULT_COLOURS)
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
