// INSTALL on the real terminal.
#include "install/install.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) { return platform::terminalMain(argc, argv, "INSTALL", install::run); }
