// INSTALL with the tour script built in, on the real terminal: ZTTOUR.EXE of the sample
// install disk. It ends as INSTALL does, its last screen in view.
#include <span>

#include "install/interpreter.h"
#include "platform/terminal/terminal_main.h"

namespace install {

// Defined in the source zorta-asm makes from tour.zis and the product's messages.
extern const uint8_t TOUR_SCRIPT_IMAGE[SCRIPT_IMAGE_SIZE];

}  // namespace install

int main(int argc, char** argv) {
  const install::ScriptImage image(
      std::span<const uint8_t, install::SCRIPT_IMAGE_SIZE>(install::TOUR_SCRIPT_IMAGE, install::SCRIPT_IMAGE_SIZE));
  const platform::Program tour = [&image](platform::Machine& machine, const std::string& commandTail) {
    return install::runInstaller(machine, image, commandTail);
  };
  return platform::terminalMain(argc, argv, "INSTALL", tour,
                                platform::TerminalEnding{.keepLastScreen = true, .nameLastDirectory = true});
}
