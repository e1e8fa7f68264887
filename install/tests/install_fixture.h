#pragma once
// An INSTALL run on the headless PC, with drive C: a fresh temporary directory and a script
// image whose message table tests fill as they need.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "install/image/script_image.h"
#include "install/install_run.h"
#include "install/product/product_image.h"
#include "platform/screen.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install::testing {

// The product's whole message table, for tests of what its panels and viewer lines show.
inline void useProductMessages(ScriptImage& image) {
  const auto product = productScriptImage();
  std::copy(product.begin() + MESSAGE_TABLE_OFFSET, product.end(), image.bytes().begin() + MESSAGE_TABLE_OFFSET);
}

// Whether a panel's or notice's top frame row, row 17, holds this text in its title.
inline bool showsPanelTitle(const platform::Screen& screen, std::string_view title) {
  return screen.rowText(17).find(title) != std::string::npos;
}

// Cells and attributes of the whole screen, as text that shows a difference plainly.
inline std::string cellsOf(const platform::Screen& screen) {
  return platform::screenText(screen) + platform::screenAttributes(screen);
}

class InstallFixture {
 public:
  explicit InstallFixture(bool monochrome = false)
      : vm_(platform::VirtualMachine::onDirectory(directory_.path(), monochrome)), run_(vm_->machine(), image_),
        screens_(*vm_) {}

  platform::VirtualMachine& vm() { return *vm_; }
  // Drive C:, the current directory.
  const platform::TempDirectory& drive() const { return directory_; }
  platform::Screen& screen() { return vm_->screen(); }
  ScriptImage& image() { return image_; }
  InstallRun& run() { return run_; }
  ScreenLayer& layer() { return run_.screen; }
  platform::Keyboard& keyboard() { return vm_->machine().keyboard; }
  void type(std::string_view keys) { vm_->type(keys); }

  // The screen as it stood when the program took each key (from 1), that is, what the user
  // saw while it waited.
  const platform::KeyScreens& screens() const { return screens_; }
  size_t keysTaken() const { return screens_.keysTaken(); }
  bool panelTitleAtKey(size_t key, std::string_view title) const { return showsPanelTitle(screens_.atKey(key), title); }

  // Fills the screen with a pattern every cell of which differs from its neighbours, so
  // that a cell put back in the wrong place shows; gives the patterned screen as cellsOf
  // does, to compare with what is left at the end.
  std::string fillWithPattern() {
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row) {
      for (int column = 1; column <= platform::SCREEN_COLUMNS; ++column) {
        screen().setCell(row, column,
                         platform::Cell{static_cast<uint8_t>('!' + (row * 7 + column) % 90),
                                        static_cast<uint8_t>((row + column) % 128)});
      }
    }
    return cellsOf(screen());
  }

 private:
  platform::TempDirectory directory_;
  ScriptImage image_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  InstallRun run_;
  platform::KeyScreens screens_;
};

}  // namespace install::testing
