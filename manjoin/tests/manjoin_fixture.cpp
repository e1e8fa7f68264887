/*
 * Sets up a virtual PC over temporary host directories, feeds it keys and records the error
 * messages a user would see. The constructor writes the halves and maps the drives first, because
 * the machine is made from the finished configuration. It then hooks a listener that searches the
 * screen for an error panel at each key, and a run only types its keys and starts the program.
 */
#include "manjoin/tests/manjoin_fixture.h"

#include <gtest/gtest.h>

#include "manjoin/manjoin.h"
#include "platform/virtual/screen_reader.h"

namespace manjoin::testing {

namespace {

const std::string ERROR_TITLE = "\xB5 Error... \xC6";

// The message of an error panel on the screen, if one is showing.
std::optional<std::string> errorOnScreen(const platform::Screen& screen) {
  // Rows count from 1. The loop stops before the last one because the message is read from the row
  // below the title.
  for (int row = 1; row < platform::SCREEN_ROWS; ++row) {
    const size_t title = screen.rowText(row).find(ERROR_TITLE);
    if (title == std::string::npos) continue;
    // The title starts three columns right of the panel's left border.
    const std::string below = screen.rowText(row + 1);
    const size_t left = title - 3;
    const size_t right = below.find('\xBA', left);
    return platform::trim(std::string_view(below).substr(left + 1, right - left - 1));
  }
  return std::nullopt;
}

}  // namespace

void expectText(const platform::Screen& screen, int row, int column, std::string_view expected) {
  EXPECT_EQ(textAt(screen, row, column, expected.size()), expected) << "row " << row;
}

void expectCentred(const platform::Screen& screen, int row, std::string_view expected) {
  // Half the length is rounded down: 17 characters start at column 40 - 8 = 32, and 18 at column
  // 31.
  expectText(screen, row, 40 - static_cast<int>(expected.size() / 2), expected);
}

ManjoinFixture::ManjoinFixture(std::vector<Floppy> floppies, bool withHalves) {
  if (withHalves) {
    c_.write("ZORTAODD.DOC", ODD_TEXT);
    c_.write("ZORTAEVN.DOC", EVEN_TEXT);
  }
  platform::DosConfig config;
  // Drives count from 0 for A:, so 2 is C:.
  config.drives[2] = platform::DriveMapping{c_.path(), "", std::nullopt};
  config.startDirectory = c_.path();
  for (const Floppy& floppy : floppies) {
    const std::string root = floppyRoot(floppy.drive);
    if (floppy.inserted) floppies_.makeDirectory(std::string(1, static_cast<char>('A' + floppy.drive)));
    config.drives[static_cast<size_t>(floppy.drive)] = platform::DriveMapping{root, "", floppy.freeBytes};
  }
  vm_ = std::make_unique<platform::VirtualMachine>(std::move(config));
  screens_.emplace(*vm_);
  // A panel still showing when another key is taken is recorded again.
  screens_->onKey([this](size_t, const platform::Screen& seen) {
    if (auto message = errorOnScreen(seen)) errors_.push_back(*message);
  });
}

platform::RunOutcome ManjoinFixture::run(const std::string& keys) {
  vm_->type(keys);
  return vm_->run(manjoin::run);
}

}  // namespace manjoin::testing
