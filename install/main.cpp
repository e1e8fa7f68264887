// INSTALL on the real terminal. Its last screen, the farewell window or the identification
// text, stays in view as it did on the PC; and as it cannot change its shell's directory,
// it says where the installation went.
#include "install/install.h"
#include "install/install_help.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  return platform::terminalMain(argc, argv, "INSTALL", install::run, &install::INSTALL_HELP,
                                platform::TerminalEnding{.keepLastScreen = true, .nameLastDirectory = true});
}
