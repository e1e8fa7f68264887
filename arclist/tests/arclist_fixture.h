#pragma once
// ARCLIST on the headless PC, with drive C: a fresh temporary directory, and small range
// tables made to order.

#include <memory>
#include <string>

#include "arclist/arclist.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace arclist::testing {

class ArclistFixture {
 public:
  ArclistFixture() : vm_(platform::VirtualMachine::onDirectory(directory_.path())) {}

  platform::VirtualMachine& vm() { return *vm_; }
  platform::Screen& screen() { return vm_->screen(); }
  const platform::TempDirectory& directory() const { return directory_; }
  void write(const std::string& name, const std::string& bytes) { directory_.write(name, bytes); }

  // Runs ARCLIST with the keys; the run stops where the program waits for more.
  platform::RunOutcome run(const std::string& keys) {
    vm_->type(keys);
    return vm_->run(arclist::run);
  }

 private:
  platform::TempDirectory directory_;
  std::unique_ptr<platform::VirtualMachine> vm_;
};

// A table with `headerLines` header lines that all hold a marker, `extraHeader`, five
// empty lines, then `dataLines` data lines "Data NNNN ..." (the Nth data line says N),
// CR LF line ends. 13 header lines fill the normal layout's header rows.
std::string rangeTable(int dataLines, int headerLines = 13, const std::string& extraHeader = "");

// The data line text for number n, as rangeTable writes it.
std::string dataLine(int n);

inline constexpr uint8_t NORMAL = platform::makeAttribute(15, 1);
inline constexpr uint8_t HIGHLIGHT = platform::makeAttribute(10, 1);

}  // namespace arclist::testing
