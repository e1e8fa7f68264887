#pragma once
// MANJOIN on the headless PC: drive C: a temporary directory holding the two halves, and
// floppy drives A: and B: mapped on request.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace manjoin::testing {

// Two halves of two short pages each: pages 1, 3 and 2, 4.
inline const std::string ODD_TEXT = "Page one\r\n\f\r\nPage three\r\nends here\f\r\n";
inline const std::string EVEN_TEXT = "Page two\r\n\f\r\nPage four\r\n\f\r\n";
inline const std::string JOINED_TEXT =
    "Page one\r\n\f\r\nPage two\r\n\f\r\nPage three\r\nends here\f\r\nPage four\r\n\f\r\n";
// Keys that empty a directory field of 27 cells.
inline const std::string CLEAR_FIELD = [] {
  std::string keys;
  for (int i = 0; i < 27; ++i) keys += "{Del}";
  return keys;
}();
inline const int32_t REQUIRED_BYTES = static_cast<int32_t>(ODD_TEXT.size() + EVEN_TEXT.size() + 2);

struct Floppy {
  int drive;                          // 0 = A:
  std::optional<uint64_t> freeBytes;  // as DOS_FREE_x would report
  bool inserted = true;               // false: its directory is missing, the drive not ready
};

class ManjoinFixture {
 public:
  explicit ManjoinFixture(std::vector<Floppy> floppies = {}, bool withHalves = true);

  platform::VirtualMachine& vm() { return *vm_; }
  platform::Screen& screen() { return vm_->screen(); }
  const platform::TempDirectory& c() const { return c_; }
  // The floppy disks: one directory each, named after its drive letter ("B/ZORTA330").
  const platform::TempDirectory& floppies() const { return floppies_; }
  // Host directory of a floppy drive's disk (0 = A:).
  std::string floppyRoot(int drive) const { return floppies_.file(std::string(1, static_cast<char>('A' + drive))); }

  // Runs MANJOIN with these keys; the outcome of the run.
  platform::RunOutcome run(const std::string& keys);
  // The error messages shown, in order (the text on the panel's middle row).
  const std::vector<std::string>& errorsShown() const { return errors_; }
  // The screen as it was each time a key was taken, counted from 1.
  platform::KeyScreens& screens() { return *screens_; }

 private:
  platform::TempDirectory c_;
  platform::TempDirectory floppies_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  std::optional<platform::KeyScreens> screens_;
  std::vector<std::string> errors_;
};

// Expects `expected` on the screen from (row, column).
void expectText(const platform::Screen& screen, int row, int column, std::string_view expected);
// Expects `expected` centred on column 40 of the row, as printCentred places it.
void expectCentred(const platform::Screen& screen, int row, std::string_view expected);

}  // namespace manjoin::testing
