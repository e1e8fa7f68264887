// INSTALL with the tour script built in, on the real terminal: ZTTOUR.EXE of the sample
// install disk. It ends as INSTALL does, its last screen in view, and its --help is
// INSTALL's.
#include "install/install_help.h"
#include "install/interpreter.h"
#include "install/product/tour_script_image.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  const install::ScriptImage image(install::tourScriptImage());
  const platform::Program tour = [&image](platform::Machine& machine, const std::string& commandTail) {
    return install::runInstaller(machine, image, commandTail);
  };
  return platform::terminalMain(argc, argv, "INSTALL", tour, &install::INSTALL_HELP,
                                platform::TerminalEnding{.keepLastScreen = true, .nameLastDirectory = true});
}
